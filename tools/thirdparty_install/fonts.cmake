# The font files behind the catalogue fonts (src/platform/FontTable.cpp names
# them by file name). Debian packages and pinned npm packages are installed by
# scripts/setup; the web fonts that npm splits by character range are merged
# once by tools/fetch_third_party/fetch.sh and committed.
set(npm ${CMAKE_SOURCE_DIR}/.cache/npm)
set(expo ${npm}/@expo-google-fonts__)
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
  ${expo}alex-brush@0.4.1/400Regular/AlexBrush_400Regular.ttf
  ${expo}pacifico@0.4.1/400Regular/Pacifico_400Regular.ttf
  ${expo}baloo-2@0.4.2/400Regular/Baloo2_400Regular.ttf
  ${expo}mansalva@0.2.2/Mansalva_400Regular.ttf
  ${expo}allison@0.2.3/Allison_400Regular.ttf
  ${expo}indie-flower@0.4.1/400Regular/IndieFlower_400Regular.ttf
  ${expo}chewy@0.4.0/400Regular/Chewy_400Regular.ttf
  ${expo}source-sans-3@0.4.1/400Regular/SourceSans3_400Regular.ttf
  ${expo}source-sans-3@0.4.1/700Bold/SourceSans3_700Bold.ttf
  ${expo}source-sans-3@0.4.1/400Regular_Italic/SourceSans3_400Regular_Italic.ttf
  ${expo}source-sans-3@0.4.1/300Light/SourceSans3_300Light.ttf
  ${expo}source-sans-3@0.4.1/300Light_Italic/SourceSans3_300Light_Italic.ttf
  ${expo}source-sans-3@0.4.1/700Bold_Italic/SourceSans3_700Bold_Italic.ttf
  ${expo}bubblegum-sans@0.4.1/400Regular/BubblegumSans_400Regular.ttf
  ${expo}cinzel-decorative@0.4.1/400Regular/CinzelDecorative_400Regular.ttf
  ${expo}allura@0.4.2/400Regular/Allura_400Regular.ttf
  ${expo}great-vibes@0.4.1/400Regular/GreatVibes_400Regular.ttf
  ${expo}dancing-script@0.4.2/400Regular/DancingScript_400Regular.ttf
  ${expo}hurricane@0.2.2/Hurricane_400Regular.ttf
  ${expo}la-belle-aurore@0.4.1/400Regular/LaBelleAurore_400Regular.ttf
  ${expo}instrument-serif@0.4.1/400Regular/InstrumentSerif_400Regular.ttf
  ${expo}marck-script@0.4.1/400Regular/MarckScript_400Regular.ttf
  ${expo}sacramento@0.4.1/400Regular/Sacramento_400Regular.ttf
  ${expo}literata@0.4.3/400Regular/Literata_400Regular.ttf
  ${expo}literata@0.4.3/700Bold/Literata_700Bold.ttf
  ${expo}literata@0.4.3/400Regular_Italic/Literata_400Regular_Italic.ttf
  ${expo}literata@0.4.3/700Bold_Italic/Literata_700Bold_Italic.ttf
  ${expo}satisfy@0.4.1/400Regular/Satisfy_400Regular.ttf
  ${expo}gochi-hand@0.4.2/400Regular/GochiHand_400Regular.ttf
  ${expo}jost@0.4.2/400Regular/Jost_400Regular.ttf
  ${expo}jost@0.4.2/400Regular_Italic/Jost_400Regular_Italic.ttf
  ${expo}jost@0.4.2/700Bold/Jost_700Bold.ttf
  ${expo}jost@0.4.2/700Bold_Italic/Jost_700Bold_Italic.ttf
  ${expo}barlow-condensed@0.4.1/400Regular/BarlowCondensed_400Regular.ttf
  ${expo}barlow-condensed@0.4.1/700Bold/BarlowCondensed_700Bold.ttf
  ${expo}barlow-condensed@0.4.1/800ExtraBold/BarlowCondensed_800ExtraBold.ttf
  ${expo}permanent-marker@0.4.0/400Regular/PermanentMarker_400Regular.ttf
  ${expo}megrim@0.2.3/Megrim_400Regular.ttf
  ${expo}kalam@0.4.1/400Regular/Kalam_400Regular.ttf
  ${expo}poppins@0.4.1/500Medium/Poppins_500Medium.ttf
)
file(GLOB merged_fonts ${CMAKE_SOURCE_DIR}/assets/third_party/fonts/*.ttf)
list(APPEND PARVELLO_FONT_FILES ${merged_fonts})
