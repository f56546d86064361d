#!/usr/bin/env bash
# Brings Parvello's third-party artwork into assets/third_party: backgrounds,
# model photos, emoji stickers, Material icons, the merged web fonts, licence
# texts and MANIFEST.tsv. Pinned Debian packages are fetched with
# `apt-get download` and unpacked with `dpkg-deb -x`, npm packages with
# `npm pack`, all into a work folder; nothing is installed on the system.
# Re-runnable; its output is committed, so a build never downloads artwork.
#
# The packages' versions are the artwork-deb and artwork-npm pins of
# scripts/versions.txt.
#
# Needs: apt-get, dpkg-deb, npm/node, Debian's /usr/bin/python3 (for the font
# merge, with fontTools unpacked from its .deb) and a configured build tree.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
HERE="$ROOT/tools/fetch_third_party"
OUT="$ROOT/assets/third_party"
WORK="${PARVELLO_FETCH_DIR:-$ROOT/.cache/third_party}"
BUILD="${PARVELLO_BUILD_DIR:-$ROOT/build}"
mkdir -p "$WORK/debs" "$WORK/deb" "$WORK/npm" "$WORK/svg"

VERSIONS="$ROOT/scripts/versions.txt"
# NAME@VERSION of the artwork npm package NAME.
pinned_npm() {
  local version
  version="$(awk -v name="$1" '$1 == "artwork-npm" && $2 == name { print $3 }' "$VERSIONS")"
  [[ -n "$version" ]] || { echo "fetch: $1 has no artwork-npm line in $VERSIONS" >&2; return 1; }
  echo "$1@$version"
}
mapfile -t DEBS < <(awk '$1 == "artwork-deb" { print $2 "=" $3 }' "$VERSIONS")
NOTO="$(pinned_npm @iconify-json/noto)"
MATERIAL="$(pinned_npm @material-design-icons/svg)"
# Web fonts that npm splits by character range; merged into one file per face.
# Columns: output file, package, subset files in merge order (latin first).
UNPINNED_WEBFONTS="\
BerkshireSwash-Regular.ttf @fontsource/berkshire-swash berkshire-swash-latin-400-normal.woff2 berkshire-swash-latin-ext-400-normal.woff2
Damion-Regular.ttf @fontsource/damion damion-latin-400-normal.woff2 damion-latin-ext-400-normal.woff2
BowlbyOneSC-Regular.ttf @fontsource/bowlby-one-sc bowlby-one-sc-latin-400-normal.woff2 bowlby-one-sc-latin-ext-400-normal.woff2
BreeSerif-Regular.ttf @fontsource/bree-serif bree-serif-latin-400-normal.woff2 bree-serif-latin-ext-400-normal.woff2
CormorantSC-Medium.ttf @fontsource/cormorant-sc cormorant-sc-latin-500-normal.woff cormorant-sc-latin-ext-500-normal.woff
Caprasimo-Regular.ttf @fontsource/caprasimo caprasimo-latin-400-normal.woff2 caprasimo-latin-ext-400-normal.woff2
MonsieurLaDoulaise-Regular.ttf @fontsource/monsieur-la-doulaise monsieur-la-doulaise-latin-400-normal.woff2 monsieur-la-doulaise-latin-ext-400-normal.woff2
Cookie-Regular.ttf @fontsource/cookie cookie-latin-400-normal.woff2
Courgette-Regular.ttf @fontsource/courgette courgette-latin-400-normal.woff2 courgette-latin-ext-400-normal.woff2
HerrVonMuellerhoff-Regular.ttf @fontsource/herr-von-muellerhoff herr-von-muellerhoff-latin-400-normal.woff2 herr-von-muellerhoff-latin-ext-400-normal.woff2
GrandHotel-Regular.ttf @fontsource/grand-hotel grand-hotel-latin-400-normal.woff2 grand-hotel-latin-ext-400-normal.woff2
PinyonScript-Regular.ttf @fontsource/pinyon-script pinyon-script-latin-400-normal.woff2 pinyon-script-latin-ext-400-normal.woff2 pinyon-script-vietnamese-400-normal.woff2
BungeeShade-Regular.ttf @fontsource/bungee-shade bungee-shade-latin-400-normal.woff2 bungee-shade-latin-ext-400-normal.woff2 bungee-shade-vietnamese-400-normal.woff2
Yellowtail-Regular.ttf @fontsource/yellowtail yellowtail-latin-400-normal.woff2 yellowtail-latin-ext-400-normal.woff2"
WEBFONTS=""
while read -r file pkg subsets; do
  pin="$(pinned_npm "$pkg")"
  WEBFONTS+="$file $pin $subsets"$'\n'
done <<<"$UNPINNED_WEBFONTS"
WEBFONTS="${WEBFONTS%$'\n'}"

# Photos: name|package|path in package|author|licence|width|height|focus x|focus y
LOMIRI=/usr/share/backgrounds
KDE=/usr/share/wallpapers
PHOTOS="\
bg1|lomiri-wallpapers-16.04|$LOMIRI/seeding_by_Clements_Engelhardt.jpg|Clemens Engelhardt|CC0-1.0|1125|1500|0.36|0.5
bg2|lomiri-wallpapers-16.04|$LOMIRI/picosdeeuropa_by_Aitzol_Berasategi.jpg|Aitzol Berasategi|CC-BY-4.0|1125|1500|0.5|0.5
bg3|plasma-workspace-wallpapers|$KDE/EveningGlow/contents/images/2560x1600.jpg|Ian Hex|LGPL-3.0|1125|1500|0.35|0.5
bg4|lomiri-wallpapers-16.04|$LOMIRI/sunset_by_Aitzol_Berasategi.jpg|Aitzol Berasategi|CC-BY-4.0|1125|1500|0.52|0.5
bg5|plasma-workspace-wallpapers|$KDE/summer_1am/contents/images/2560x1600.jpg|Risto Saukonpää|LGPL-3.0|1125|1500|0.6|0.5
bg6|lomiri-wallpapers-16.04|$LOMIRI/umang_by_Abhishek_Mudgal.jpg|Abhishek Mudgal|CC-BY-4.0|1125|1500|0.45|0.5
bg7|plasma-workspace-wallpapers|$KDE/FallenLeaf/contents/images/2560x1600.jpg|Martin Klapetek|LGPL-3.0|1125|1500|0.6|0.5
bg8|lomiri-wallpapers-16.04|$LOMIRI/aitzgorri_by_Aitzol_Berasategi.jpg|Aitzol Berasategi|CC-BY-4.0|1125|1500|0.55|0.5
bg9|plasma-workspace-wallpapers|$KDE/Kite/contents/images/2560x1600.jpg|Risto Saukonpää|LGPL-3.0|1125|1500|0.62|0.5
bg10|plasma-workspace-wallpapers|$KDE/PastelHills/contents/images/3200x2000.jpg|Lionel|LGPL-3.0|1125|1500|0.5|0.5
bg11|lomiri-wallpapers-16.04|$LOMIRI/life_by_Aitzol_Berasategi.jpg|Aitzol Berasategi|CC-BY-4.0|1125|1500|0.5|0.5
bg12|plasma-workspace-wallpapers|$KDE/Path/contents/images/2560x1600.jpg|Risto Saukonpää|LGPL-3.0|1125|1500|0.3|0.5
bg13|plasma-workspace-wallpapers|$KDE/ColorfulCups/contents/images/2560x1600.jpg|KDE Visual Design Group|LGPL-3.0|1125|1500|0.5|0.5
bg14|lomiri-wallpapers-16.04|$LOMIRI/Picture_1A_by_freespace.jpg|Trevor \"Freespace\"|CC-BY-4.0|1125|1500|0.45|0.5
bg15|plasma-workspace-wallpapers|$KDE/DarkestHour/contents/images/2560x1600.jpg|Risto Saukonpää|LGPL-3.0|1125|1500|0.5|0.5
bg16|plasma-workspace-wallpapers|$KDE/BytheWater/contents/images/2560x1600.jpg|Maciej Wiklo|LGPL-3.0|1125|1500|0.5|0.5
bg17|plasma-workspace-wallpapers|$KDE/Autumn/contents/images/2560x1600.jpg|KDE Visual Design Group|LGPL-3.0|1125|1500|0.62|0.5
bg18|lomiri-wallpapers-16.04|$LOMIRI/Wine_by_Jakkub_Mede.jpg|Jakub Mede|CC-BY-4.0|1125|1500|0.5|0.5
bg19|plasma-workspace-wallpapers|$KDE/ColdRipple/contents/images/2560x1600.jpg|KDE Visual Design Group|LGPL-3.0|1125|1500|0.5|0.5
bg20|plasma-workspace-wallpapers|$KDE/Grey/contents/images/2560x1600.jpg|KDE Visual Design Group|LGPL-3.0|1125|1500|0.5|0.5
model1|python3-skimage|/usr/lib/python3/dist-packages/skimage/data/astronaut.png|NASA (Eileen Collins portrait)|public-domain|384|512|0.4|0.5
model2|facedetect|/usr/share/doc/facedetect/examples/grace_hopper_512x512.jpg|U.S. Navy (Grace Hopper portrait)|public-domain|384|512|0.5|0.5
model3|lomiri-wallpapers-16.04|$LOMIRI/friends_by_Aitzol_Berasategi.jpg|Aitzol Berasategi|CC-BY-4.0|384|512|0.5|0.5
model4|python3-skimage|/usr/lib/python3/dist-packages/skimage/data/coffee.png|Rachel Michetti|CC0-1.0|384|512|0.5|0.5
model5|python3-skimage|/usr/lib/python3/dist-packages/skimage/data/chelsea.png|Stéfan van der Walt|CC0-1.0|384|512|0.45|0.5
model6|python3-skimage|/usr/lib/python3/dist-packages/skimage/data/camera.png|Lav Varshney|CC0-1.0|384|512|0.45|0.5"

# Stickers from Noto Emoji: asset name -> icon name in the Iconify set.
STICKERS="\
e1 smiling-face-with-heart-eyes
e2 face-with-tears-of-joy
e3 star-struck
e4 smiling-face-with-sunglasses
e5 partying-face
e6 face-blowing-a-kiss
h1 aries
h2 taurus
h3 gemini
h4 leo
h5 scorpio
h6 pisces
c1 glowing-star
c2 fire
c3 hundred-points
c4 crown
c5 sparkles
c6 collision
L1 red-heart
L2 sparkling-heart
L3 two-hearts
L4 heart-with-arrow
L5 love-letter
L6 kiss-mark
N1 sun-with-face
N2 rainbow
N3 butterfly
N4 four-leaf-clover
N5 deciduous-tree
N6 maple-leaf
R1 videocassette
R2 floppy-disk
R3 joystick
R4 radio
R5 camera-with-flash
R6 mirror-ball
f1 rose
f2 sunflower
f3 cherry-blossom
f4 tulip
f5 hibiscus
f6 bouquet
s1 beach-with-umbrella
s2 palm-tree
s3 watermelon
s4 soft-ice-cream
s5 tropical-drink
s6 crab"

# Icons from Material Icons: asset name -> icon. The normal icon is the
# outlined style in white; "NAME1" (where listed) is the filled style in the
# accent colour.
ICONS="\
framesBtn filter_frames selected
effectIcon auto_awesome selected
filters photo_filter selected
adjust tune selected
bgIcon wallpaper selected
text text_fields selected
sticker emoji_emotions selected
galleryEdit photo_library selected
brightness brightness_6 selected
contrast contrast selected
saturation invert_colors selected
hue palette selected
sharpness details selected
warmth wb_sunny selected
vibrance flare selected
vignette vignette selected
flash flash_on -
auto-flash flash_auto -
flash-off flash_off -"
ICON_PT=30
ACCENT="#F2206C"

# --- fetch --------------------------------------------------------------------
declare -A DEB_VERSION
for pin in "${DEBS[@]}"; do
  name="${pin%%=*}"
  DEB_VERSION[$name]="${pin#*=}"
  dest="$WORK/deb/$name"
  [[ -f "$dest/.done" ]] && continue
  (cd "$WORK/debs" && apt-get download -q "$pin")
  rm -rf "$dest" && mkdir -p "$dest"
  dpkg-deb -x "$WORK/debs/${name}_"*.deb "$dest"
  touch "$dest/.done"
done

npm_dir() { echo "$WORK/npm/${1//\//__}"; }
fetch_npm() {
  local dest
  dest="$(npm_dir "$1")"
  [[ -f "$dest/.done" ]] && return 0
  local tmp
  tmp="$(mktemp -d)"
  (cd "$tmp" && npm pack --silent "$1" >/dev/null)
  rm -rf "$dest" && mkdir -p "$dest"
  tar -xzf "$tmp"/*.tgz -C "$dest" --strip-components=1
  rm -rf "$tmp"
  touch "$dest/.done"
}
fetch_npm "$NOTO"
fetch_npm "$MATERIAL"
while read -r _ pkg _; do fetch_npm "$pkg"; done <<<"$WEBFONTS"

if [[ ! -f "$BUILD/build.ninja" ]]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD" --target parvello-thirdparty-prep >/dev/null
PREP="$BUILD/bin/parvello-thirdparty-prep"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$WORK/runtime}"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# --- process ------------------------------------------------------------------
rm -rf "$OUT/images" "$OUT/fonts" "$OUT/LICENSES"
mkdir -p "$OUT/images" "$OUT/fonts" "$OUT/LICENSES"
MANIFEST="$OUT/MANIFEST.tsv"
printf 'file\tpackage\tversion\tpath in package\tauthor\tlicence\tsha256\n' >"$MANIFEST"
record() { # file package version path author licence
  local sum
  sum="$(sha256sum "$OUT/$1" | cut -d' ' -f1)"
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" "$5" "$6" "$sum" >>"$MANIFEST"
}

while IFS='|' read -r name pkg path author licence w h fx fy; do
  "$PREP" photo "$WORK/deb/$pkg$path" "$OUT/images/$name.jpg" "$w" "$h" "$fx" "$fy"
  record "images/$name.jpg" "$pkg" "${DEB_VERSION[$pkg]}" "$path" "$author" "$licence"
done <<<"$PHOTOS"

NOTO_DIR="$(npm_dir "$NOTO")"
while read -r name icon; do
  node "$HERE/iconify_svg.js" "$NOTO_DIR/icons.json" "$icon" >"$WORK/svg/$name.svg"
  "$PREP" sticker "$WORK/svg/$name.svg" "$OUT/images/$name.png" 512
  record "images/$name.png" "${NOTO%@*}" "${NOTO##*@}" "icons.json: $icon" "Google (Noto Emoji)" "Apache-2.0"
done <<<"$STICKERS"

MATERIAL_DIR="$(npm_dir "$MATERIAL")"
while read -r name icon selected; do
  node "$HERE/tint_svg.js" "$MATERIAL_DIR/outlined/$icon.svg" "#FFFFFF" "$ICON_PT" >"$OUT/images/$name.svg"
  record "images/$name.svg" "${MATERIAL%@*}" "${MATERIAL##*@}" "outlined/$icon.svg" "Google (Material Icons)" "Apache-2.0"
  if [[ "$selected" == selected ]]; then
    node "$HERE/tint_svg.js" "$MATERIAL_DIR/filled/$icon.svg" "$ACCENT" "$ICON_PT" >"$OUT/images/${name}1.svg"
    record "images/${name}1.svg" "${MATERIAL%@*}" "${MATERIAL##*@}" "filled/$icon.svg" "Google (Material Icons)" "Apache-2.0"
  fi
done <<<"$ICONS"

FONTTOOLS_PATH="$WORK/deb/python3-fonttools/usr/lib/python3/dist-packages:$WORK/deb/python3-brotli/usr/lib/python3/dist-packages"
while read -r file pkg subsets; do
  dir="$(npm_dir "$pkg")/files"
  inputs=()
  for s in $subsets; do inputs+=("$dir/$s"); done
  PYTHONPATH="$FONTTOOLS_PATH" /usr/bin/python3 "$HERE/merge_fonts.py" "$OUT/fonts/$file" "${inputs[@]}"
  record "fonts/$file" "${pkg%@*}" "${pkg##*@}" "files/${subsets// / + files/}" "see the font's name table" "OFL-1.1"
done <<<"$WEBFONTS"

# --- licence texts ---------------------------------------------------------------
debian_licence() { # copyright file, licence name -> the licence's stand-alone text
  awk -v name="$2" '
    $0 == "License: " name { inside = 1; next }
    inside && /^ / { line = substr($0, 2); if (line == ".") line = ""; print line; printed = 1; next }
    inside { inside = 0; if (printed) exit }' "$1"
}
L="$OUT/LICENSES"
cp "$MATERIAL_DIR/LICENSE" "$L/Apache-2.0.txt"
cp /usr/share/common-licenses/CC0-1.0 "$L/CC0-1.0.txt"
cp /usr/share/common-licenses/LGPL-3 "$L/LGPL-3.0.txt"
cp /usr/share/common-licenses/GPL-3 "$L/GPL-3.0.txt"
cp /usr/share/common-licenses/LGPL-2.1 "$L/LGPL-2.1.txt"
debian_licence "$WORK/deb/lomiri-wallpapers-16.04/usr/share/doc/lomiri-wallpapers-16.04/copyright" CC-BY-4.0 >"$L/CC-BY-4.0.txt"
# The OFL text without the copyright line of the font it came with.
sed -n '/^This Font Software is licensed/,$p' \
  "$(npm_dir "$(sed -n 1p <<<"$WEBFONTS" | cut -d' ' -f2)")/LICENSE" >"$L/OFL-1.1.txt"
debian_licence "$WORK/deb/fonts-texgyre/usr/share/doc/fonts-texgyre/copyright" GUST-Font-License >"$L/GUST-Font-License.txt"
for f in "$L"/*.txt; do
  [[ -s "$f" ]] || { echo "fetch: empty licence text $f" >&2; exit 1; }
done

du -sh "$OUT"
echo "fetch: wrote $(($(wc -l <"$MANIFEST") - 1)) files; see $MANIFEST"
