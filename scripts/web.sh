#!/usr/bin/env bash
# The game for the browser: builds build/web/ (index.html, buoyline.js, buoyline.wasm,
# buoyline.data with the levels and the font's subset, the icons, the web app manifest and the
# service worker for offline play) with Debian's emscripten, offline. Bullet comes from Debian's
# source package (fetched once into build/web-deps/, without touching the system's apt setup)
# and is built with emcmake; the page talks to WebGL2 through emscripten's html5 API (no SDL).
# Usage: scripts/web.sh            build
#        scripts/web.sh --serve    build, then serve build/web/ on http://localhost:8000/
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build/web-deps
out=$root/build/web
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6

# --- packages ---------------------------------------------------------------------------------
need=(emscripten cmake python3 python3-fonttools xz-utils nlohmann-json3-dev libstb-dev fonts-dejavu-core)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "error: need root or sudo to install ${missing[*]}" >&2; exit 1; }
    sudo="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# emscripten's JS optimiser finds its modules through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# --- Bullet from Debian's source package ------------------------------------------------------
mkdir -p "$deps"
if [ ! -d "$deps/bullet3/src" ]; then
  echo "Fetching Bullet's Debian source package"
  mkdir -p "$deps/apt/parts" "$deps/apt/lists/partial" "$deps/src"
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$deps/apt/parts/src.sources"
  apt_opts=(-o "Dir::Etc::SourceParts=$deps/apt/parts" -o Dir::Etc::SourceList=/dev/null
            -o "Dir::State::Lists=$deps/apt/lists")
  apt-get "${apt_opts[@]}" -qq update
  (cd "$deps/src" && apt-get "${apt_opts[@]}" -qq source --download-only bullet >/dev/null 2>&1)
  orig=$(ls "$deps"/src/bullet_*.orig.tar.* | head -1)
  rm -rf "$deps/unpack" && mkdir -p "$deps/unpack"
  tar -xf "$orig" -C "$deps/unpack"
  rm -rf "$deps/bullet3" && mv "$deps"/unpack/bullet3-* "$deps/bullet3"
fi
bullet_libs=(LinearMath BulletCollision BulletDynamics)
if [ ! -f "$deps/bullet-build/src/BulletDynamics/libBulletDynamics.a" ]; then
  echo "Building Bullet (float) with emscripten"
  emcmake cmake -S "$deps/bullet3" -B "$deps/bullet-build" -DCMAKE_BUILD_TYPE=Release \
    -DUSE_DOUBLE_PRECISION=OFF -DBUILD_SHARED_LIBS=OFF -DINSTALL_LIBS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF \
    -DBUILD_CLSOCKET=OFF -DBUILD_EGL=OFF >"$deps/bullet-configure.log" 2>&1 ||
    { cat "$deps/bullet-configure.log"; exit 1; }
  cmake --build "$deps/bullet-build" -j "$jobs" --target "${bullet_libs[@]}" >"$deps/bullet-build.log" 2>&1 ||
    { tail -50 "$deps/bullet-build.log"; exit 1; }
fi

# --- header-only libraries, away from the system's libc headers -------------------------------
mkdir -p "$deps/include/stb"
cp -r /usr/include/nlohmann "$deps/include/"
cp /usr/include/stb/stb_truetype.h /usr/include/stb/stb_image_write.h /usr/include/stb/stb_vorbis.h \
  "$deps/include/stb/"

# --- the font: only the characters the game draws --------------------------------------------
font=$root/build/web-font/DejaVuSans.ttf
if [ ! -f "$font" ] || [ "$root/scripts/subset-font.sh" -nt "$font" ] ||
   [ "$root/src/app/render/text_renderer.h" -nt "$font" ]; then
  bash "$root/scripts/subset-font.sh" "$font"
fi

# --- the game ---------------------------------------------------------------------------------
emcmake cmake -S "$root" -B "$root/build/web-cmake" -DCMAKE_BUILD_TYPE=Release \
  -DBUOYLINE_TESTS=OFF -DBUOYLINE_BENCH=OFF -DBUOYLINE_WEB_DEPS="$deps" \
  -DBUOYLINE_WEB_FONT="$font" >/dev/null
cmake --build "$root/build/web-cmake" -j "$jobs" --target buoyline_web
built=$root/build/web-cmake/src/app/web
site=$root/src/app/web/site
rm -rf "$out" && mkdir -p "$out"
cp "$built/buoyline.js" "$built/buoyline.wasm" "$built/buoyline.data" "$out/"
cp "$site/manifest.webmanifest" "$out/"
python3 "$site/make_icons.py" "$out"
# The page and the worker name one version (a hash of what they serve) and the page knows each
# download's size for its progress bar.
files=(index.html buoyline.js buoyline.wasm buoyline.data manifest.webmanifest icon-192.png
       icon-512.png apple-touch-icon.png favicon.png)
version=$(cd "$out" && cat buoyline.js buoyline.wasm buoyline.data manifest.webmanifest \
  "$root/src/app/web/index.html" "$site/sw.js" | sha256sum | cut -c1-16)
sizes=$(cd "$out" && for f in buoyline.js buoyline.wasm buoyline.data; do
  printf '"%s": %d, ' "$f" "$(stat -c %s "$f")"; done)
sed -e "s/@VERSION@/$version/" -e "s|/\*@SIZES@\*/|${sizes%, }|" \
  "$root/src/app/web/index.html" > "$out/index.html"
list=$(printf '"%s", ' "${files[@]}")
sed -e "s/@VERSION@/$version/" -e "s/@FILES@/[${list%, }]/" "$site/sw.js" > "$out/sw.js"
total=0
for f in "${files[@]}" sw.js; do
  size=$(stat -c %s "$out/$f")
  total=$((total + size))
  printf '  %-21s %9d bytes\n' "$f" "$size"
done
printf 'web build: build/web/, %d bytes to download (%.2f MB) before compression\n' "$total" \
  "$(echo "$total / 1048576" | bc -l 2>/dev/null || echo 0)"

if [ "${1:-}" = "--serve" ]; then
  echo "Serving build/web/ on http://localhost:8000/ (Ctrl-C stops)"
  exec python3 -m http.server 8000 --bind 127.0.0.1 --directory "$out"
fi
