#!/usr/bin/env bash
# `make translations`: brings every translations/*.ts up to date with the texts of the sources
# (app/, components/, platform/) and fails when one of them is not finished: a source text
# without a finished translation (new, or changed in the source) or an entry whose source text
# has gone from the code (lupdate keeps it as "vanished" or "obsolete"; delete it from the .ts,
# or run lupdate with -no-obsolete, once its text is surely gone).
set -euo pipefail
cd "$(dirname "$0")/.."
LUPDATE=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
status=0
for ts in translations/*.ts; do
  # lupdate rewrites the file even when nothing changed; a new time on it has the next build
  # make the translations and relink the program (while tests may be running it). It works on a
  # copy, which replaces the file only when its contents differ.
  work="$(dirname "$ts")/.lupdate-$(basename "$ts")"
  cp -p "$ts" "$work"
  "$LUPDATE" -silent -I . app components platform -locations none -ts "$work"
  if cmp -s "$work" "$ts"; then rm -f "$work"; else mv "$work" "$ts"; fi
  python3 - "$ts" <<'PY' || status=1
import sys
import xml.etree.ElementTree as ET

path = sys.argv[1]
bad = []
for context in ET.parse(path).getroot().iter("context"):
    name = context.findtext("name")
    for message in context.iter("message"):
        translation = message.find("translation")
        kind = translation.get("type") if translation is not None else "unfinished"
        text = "".join(translation.itertext()) if translation is not None else ""
        if kind in ("unfinished", "vanished", "obsolete") or not text:
            source = "".join(message.find("source").itertext()).splitlines()[0][:70]
            bad.append(f"{path}: {name}: {kind or 'empty'}: {source}")
for line in bad:
    print(line, file=sys.stderr)
sys.exit(1 if bad else 0)
PY
done
exit $status
