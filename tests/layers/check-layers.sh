#!/usr/bin/env bash
# The folders are the layers: includes point only down
# core <- store <- cards <- operations <- ui <- screens <- app, the front ends
# other than app/ (the admin tool, the key service) stand on operations and
# below, and the operations use no widget and no SQL of their own.
# Prints each include that breaks this and exits 1, else exits 0.
set -u
cd "${1:-$(dirname "$0")/../..}" || exit 2

layers=(core store cards operations ui screens app)
failures=0

report() { printf '%s\n' "$1"; failures=$((failures + 1)); }

# Files under $1 that include from any folder named after it.
includes_from() {
  local dir=$1; shift
  [ -d "$dir" ] || return 0
  local above
  for above in "$@"; do
    grep -rn --include='*.h' --include='*.cpp' "#include \"$above/" "$dir"
  done
}

for ((i = 0; i < ${#layers[@]}; i++)); do
  while IFS= read -r hit; do
    [ -n "$hit" ] && report "layer: $hit"
  done < <(includes_from "${layers[i]}" "${layers[@]:i+1}")
done

for front in tools keyservice; do
  while IFS= read -r hit; do
    [ -n "$hit" ] && report "front end above operations: $hit"
  done < <(includes_from "$front" ui screens app)
done

widgets='#include <(QtWidgets|QtCharts|QChart|QAbstract(Button|ItemView|ScrollArea|SpinBox)|QApplication|QDialog|QWidget|QMessageBox|QInputDialog|QLabel|QPushButton|QToolButton|QLineEdit|QComboBox|QCheckBox|QRadioButton|QSpinBox|QDateTimeEdit|QTableWidget|QTableView|QListWidget|QGroupBox|QFrame|QMenu|QStatusBar|QProgressBar|Q[A-Z][A-Za-z]*Layout)>'
while IFS= read -r hit; do
  [ -n "$hit" ] && report "widget in operations: $hit"
done < <(grep -rnE --include='*.h' --include='*.cpp' "$widgets" operations)

while IFS= read -r hit; do
  [ -n "$hit" ] && report "SQL outside store: $hit"
done < <(grep -rnE --include='*.h' --include='*.cpp' 'QSql(Query|Database)' operations screens app tools keyservice 2>/dev/null)

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) against the layers"
  exit 1
fi
echo "layers hold"
