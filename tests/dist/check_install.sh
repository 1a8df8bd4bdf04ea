#!/usr/bin/env bash
# check_install.sh BUILD_DIR TARVIN_CLI: installs BUILD_DIR into a scratch
# DESTDIR with prefix /usr and checks the installed tree.
set -euo pipefail
build=$1
cli=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr

for f in bin/tarvin bin/tarvin-cli bin/tarvin-sim; do
  [ -x "$usr/$f" ] || fail "$f is not installed as a program"
done
for f in share/applications/org.tarvin.Tarvin.desktop share/metainfo/org.tarvin.Tarvin.metainfo.xml \
         share/mime/packages/tarvin.xml share/thumbnailers/tarvin.thumbnailer \
         lib/udev/rules.d/70-tarvin.rules share/bash-completion/completions/tarvin-cli \
         lib/udev/rules.d/71-tarvin-collect.rules lib/systemd/system/tarvin-collect@.service \
         lib/systemd/system/tarvin-collect-all.service lib/systemd/system/tarvin-collect.timer \
         lib/sysusers.d/tarvin.conf share/doc/tarvin/collect.toml.example \
         share/icons/hicolor/scalable/apps/org.tarvin.Tarvin.svg share/doc/tarvin/manual/index.html; do
  [ -s "$usr/$f" ] || fail "$f is missing"
done
for size in 16 22 24 32 48 64 128 256; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/org.tarvin.Tarvin.png
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "icon $size is not a $size x $size PNG"
done
if command -v help2man >/dev/null; then
  for page in tarvin-cli tarvin-sim; do
    grep -q '^\.TH' "$usr/share/man/man1/$page.1" || fail "man page $page.1 is missing"
  done
  # The page names the default folders, never those of whoever built it.
  for folder in '~/.config/tarvin/tarvin.ini' '~/.local/share/tarvin/'; do
    grep -qF "$folder" "$usr/share/man/man1/tarvin-cli.1" || fail "man page tarvin-cli.1 does not name $folder"
  done
fi

# Users' files are each user's own: the package runs no script of its own on
# install or upgrade (a postinst would run as root, in no user's home).
if grep -q 'CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA' "$build/CPackConfig.cmake"; then
  fail "the Debian package carries maintainer scripts"
fi

desktop-file-validate "$usr/share/applications/org.tarvin.Tarvin.desktop" || fail "desktop entry"
grep -qx 'MimeType=application/x-tarvin-record;' "$usr/share/applications/org.tarvin.Tarvin.desktop" ||
  fail "the desktop entry does not open record files"
appstreamcli validate --no-net "$usr/share/metainfo/org.tarvin.Tarvin.metainfo.xml" >/dev/null || fail "metainfo"
xmllint --noout "$usr/share/mime/packages/tarvin.xml" || fail "MIME package is not well-formed"

# The file type as a desktop sees it once the MIME database is rebuilt.
mkdir -p "$scratch/mime/packages"
cp "$usr/share/mime/packages/tarvin.xml" "$scratch/mime/packages/"
update-mime-database "$scratch/mime" >/dev/null 2>&1
grep -q 'application/x-tarvin-record:\*\.trvd' "$scratch/mime/globs2" || fail "*.trvd is not a Tarvin record file"

# The thumbnailer's own run on a record file is tested with the export command.
grep -qx 'Exec=tarvin-cli export %i --png %o --size %s' "$usr/share/thumbnailers/tarvin.thumbnailer" ||
  fail "thumbnailer Exec line"

# Completion, from the installed script against the built program.
completions=$(bash -c '
  source "$1"
  COMP_WORDS=("$2" do); COMP_CWORD=1; _tarvin_cli; echo "${COMPREPLY[*]}"
  COMP_WORDS=("$2" export x.trvd --p); COMP_CWORD=3; _tarvin_cli; echo "${COMPREPLY[*]}"
' _ "$usr/share/bash-completion/completions/tarvin-cli" "$cli")
echo "$completions" | head -1 | grep -qw doctor || fail "completion of 'do' gave: $(echo "$completions" | head -1)"
echo "$completions" | tail -1 | grep -qw -- --png || fail "completion of 'export --p' gave: $(echo "$completions" | tail -1)"

[ "$failures" -eq 0 ] || exit 1
echo "installed tree is complete"
