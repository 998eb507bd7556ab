#!/usr/bin/env bash
# Makes the import's office workbooks from the documents beside this script, as a shop's
# LibreOffice Calc and Gnumeric save them, and what LibreOffice itself shows for each (CSV):
#   NAME-lo.xls    soffice --headless --convert-to xls NAME.fods
#   NAME-gn.xls    ssconvert NAME.ods NAME-gn.xls          (the .ods made by soffice first)
#   NAME-gn5.xls   ssconvert -T Gnumeric_Excel:excel_biff7 (Excel 5.0/95)
#   X.csv          soffice --convert-to csv (UTF-8) of each X.xls
# Run it again after changing a document and commit what it writes.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d /tmp/office-fixtures.XXXXXX)
trap 'rm -rf "$work"' EXIT
office() { soffice "-env:UserInstallation=file://$work/profile" --headless "$@" >/dev/null 2>&1; }
for doc in *.fods; do
  name=${doc%.fods}
  office --convert-to xls --outdir "$work" "$doc"
  office --convert-to ods --outdir "$work" "$doc"
  cp "$work/$name.xls" "$name-lo.xls"
  ssconvert "$work/$name.ods" "$name-gn.xls" >/dev/null 2>&1
done
ssconvert -T Gnumeric_Excel:excel_biff7 "$work/text.ods" text-gn5.xls >/dev/null 2>&1
for book in *.xls; do
  office --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir "$work" "$book"
  cp "$work/${book%.xls}.csv" "${book%.xls}.csv"
done
