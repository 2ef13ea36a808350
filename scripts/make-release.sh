#!/usr/bin/env bash
# Makes a signed Vorn release from an installed build folder:
#   scripts/make-release.sh <installed tree> <key.pem> <out folder>
# The tree is <root>/<build>/ of an install (bin/vorn, lib/vorn, share/vorn/build.json); the key an
# Ed25519 private key in PEM (openssl genpkey -algorithm ed25519). Writes into <out>:
#   Vorn-<version>-<arch>.tar.zst       the tree as "Vorn/"
#   Vorn-<version>-<arch>.tar.zst.sig   the signed statement, published beside the archive
#   feed.json                           the update feed's answer (download_url under $VORN_RELEASE_BASE_URL)
# and prints the public key to build with (-DVORN_UPDATE_PUBLIC_KEY=...).
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 <installed tree> <key.pem> <out folder>" >&2
  exit 2
fi
tree=$1 key=$2 out=$3
base=${VORN_RELEASE_BASE_URL:-https://releases.invalid/vorn}
for tool in openssl zstd tar sha256sum python3; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing" >&2; exit 1; }
done
[ -x "$tree/bin/vorn" ] || { echo "$0: $tree/bin/vorn is not an executable" >&2; exit 1; }
[ -f "$tree/share/vorn/build.json" ] || { echo "$0: $tree/share/vorn/build.json is missing" >&2; exit 1; }

read -r version build < <(python3 - "$tree/share/vorn/build.json" <<'PY'
import json, sys
info = json.load(open(sys.argv[1]))
version, build = str(info.get("version", "")), str(info.get("build", ""))
if not version or not build.isdigit():
    sys.exit("build.json needs a version and a decimal build")
print(version, build)
PY
)
arch=$(python3 - "$tree/bin/vorn" <<'PY'
import sys
h = open(sys.argv[1], "rb").read(20)
if h[:4] != b"\x7fELF" or h[4] != 2 or h[5] != 1:
    sys.exit("bin/vorn is not a 64-bit little-endian ELF program")
machine = h[18] | h[19] << 8
print({62: "x86_64", 183: "arm64"}.get(machine) or sys.exit("unknown machine %d" % machine))
PY
)

mkdir -p "$out"
name="Vorn-$version-$arch.tar.zst"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$tree" "$work/Vorn"
# The units name the tree they were installed in (<root>/current or the tree itself); a release
# names @VORN_CURRENT@ instead, which the installing machine replaces with its own <root>/current.
python3 - "$work/Vorn/lib/vorn/systemd" "$(cd "$tree/.." && pwd -P)/current" "$(cd "$tree" && pwd -P)" <<'PY'
import os, sys
folder, current, own = sys.argv[1:4]
if os.path.isdir(folder):
    for name in os.listdir(folder):
        if name.endswith(".service"):
            path = os.path.join(folder, name)
            text = open(path).read().replace(current, "@VORN_CURRENT@").replace(own, "@VORN_CURRENT@")
            open(path, "w").write(text)
PY
tar --zstd -cf "$out/$name" --owner=0 --group=0 --numeric-owner --sort=name -C "$work" Vorn

sha=$(sha256sum "$out/$name" | cut -d' ' -f1)
size=$(stat -c %s "$out/$name")
openssl pkey -in "$key" -pubout -outform DER | tail -c 32 >"$work/public.raw"
key_id=$(sha256sum "$work/public.raw" | cut -c1-16)
public=$(base64 -w0 "$work/public.raw")

statement="{\"architecture\":\"$arch\",\"build\":\"$build\",\"key_id\":\"$key_id\",\"sha256\":\"$sha\",\"size\":$size,\"version\":\"$version\"}"
printf '%s' "$statement" >"$work/statement"
signature=$(openssl pkeyutl -sign -inkey "$key" -rawin -in "$work/statement" | base64 -w0)
printf '%s\n%s\n' "$statement" "$signature" >"$out/$name.sig"

cat >"$out/feed.json" <<JSON
{"latest":"$version","build":"$build","download_url":"$base/$name","sha256":"$sha","size":$size,"architecture":"$arch"}
JSON
echo "$public"
