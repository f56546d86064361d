# The font files behind the catalogue fonts (src/services/FontTable.cpp names
# them by file name). Debian packages and pinned npm packages are installed by
# scripts/setup; the web fonts that npm splits by character range are merged
# once by tools/fetch_third_party/fetch.sh and committed.
include(${CMAKE_SOURCE_DIR}/cmake/PackageVersions.cmake)

set(PARVELLO_FONT_FILES
  /usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf
  /usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf
  /usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf
  /usr/share/fonts/opentype/comic-neue/ComicNeue-Italic.otf
  /usr/share/fonts/opentype/comic-neue/ComicNeue-BoldItalic.otf
  /usr/share/fonts/truetype/kristi/Kristi.ttf
  /usr/share/fonts/opentype/lobster/lobster.otf
  /usr/share/fonts/opentype/kaushanscript/KaushanScript-Regular.otf
  /usr/share/fonts/truetype/quicksand/Quicksand-Light.ttf
  /usr/share/wine/fonts/tahoma.ttf
  /usr/share/wine/fonts/tahomabd.ttf
  /usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-regular.otf
)

# Files of the npm packages @expo-google-fonts/NAME: NAME, then its files.
function(parvello_expo_fonts name)
  parvello_npm_package(folder @expo-google-fonts/${name})
  list(TRANSFORM ARGN PREPEND ${folder}/)
  set(PARVELLO_FONT_FILES ${PARVELLO_FONT_FILES} ${ARGN} PARENT_SCOPE)
endfunction()

parvello_expo_fonts(alex-brush 400Regular/AlexBrush_400Regular.ttf)
parvello_expo_fonts(pacifico 400Regular/Pacifico_400Regular.ttf)
parvello_expo_fonts(baloo-2 400Regular/Baloo2_400Regular.ttf)
parvello_expo_fonts(mansalva Mansalva_400Regular.ttf)
parvello_expo_fonts(allison Allison_400Regular.ttf)
parvello_expo_fonts(indie-flower 400Regular/IndieFlower_400Regular.ttf)
parvello_expo_fonts(chewy 400Regular/Chewy_400Regular.ttf)
parvello_expo_fonts(source-sans-3
  400Regular/SourceSans3_400Regular.ttf
  700Bold/SourceSans3_700Bold.ttf
  400Regular_Italic/SourceSans3_400Regular_Italic.ttf
  300Light/SourceSans3_300Light.ttf
  300Light_Italic/SourceSans3_300Light_Italic.ttf
  700Bold_Italic/SourceSans3_700Bold_Italic.ttf)
parvello_expo_fonts(bubblegum-sans 400Regular/BubblegumSans_400Regular.ttf)
parvello_expo_fonts(cinzel-decorative 400Regular/CinzelDecorative_400Regular.ttf)
parvello_expo_fonts(allura 400Regular/Allura_400Regular.ttf)
parvello_expo_fonts(great-vibes 400Regular/GreatVibes_400Regular.ttf)
parvello_expo_fonts(dancing-script 400Regular/DancingScript_400Regular.ttf)
parvello_expo_fonts(hurricane Hurricane_400Regular.ttf)
parvello_expo_fonts(la-belle-aurore 400Regular/LaBelleAurore_400Regular.ttf)
parvello_expo_fonts(instrument-serif 400Regular/InstrumentSerif_400Regular.ttf)
parvello_expo_fonts(marck-script 400Regular/MarckScript_400Regular.ttf)
parvello_expo_fonts(sacramento 400Regular/Sacramento_400Regular.ttf)
parvello_expo_fonts(literata
  400Regular/Literata_400Regular.ttf
  700Bold/Literata_700Bold.ttf
  400Regular_Italic/Literata_400Regular_Italic.ttf
  700Bold_Italic/Literata_700Bold_Italic.ttf)
parvello_expo_fonts(satisfy 400Regular/Satisfy_400Regular.ttf)
parvello_expo_fonts(gochi-hand 400Regular/GochiHand_400Regular.ttf)
parvello_expo_fonts(jost
  400Regular/Jost_400Regular.ttf
  400Regular_Italic/Jost_400Regular_Italic.ttf
  700Bold/Jost_700Bold.ttf
  700Bold_Italic/Jost_700Bold_Italic.ttf)
parvello_expo_fonts(barlow-condensed
  400Regular/BarlowCondensed_400Regular.ttf
  700Bold/BarlowCondensed_700Bold.ttf
  800ExtraBold/BarlowCondensed_800ExtraBold.ttf)
parvello_expo_fonts(permanent-marker 400Regular/PermanentMarker_400Regular.ttf)
parvello_expo_fonts(megrim Megrim_400Regular.ttf)
parvello_expo_fonts(kalam 400Regular/Kalam_400Regular.ttf)
parvello_expo_fonts(poppins 500Medium/Poppins_500Medium.ttf)

file(GLOB merged_fonts ${CMAKE_SOURCE_DIR}/assets/third_party/fonts/*.ttf)
list(APPEND PARVELLO_FONT_FILES ${merged_fonts})
