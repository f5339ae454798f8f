#!/usr/bin/env bash
# Writes hvzu.qrc from the artwork folders (run from anywhere).
set -euo pipefail
cd "$(dirname "$0")/.."
{
  echo '<RCC>'
  echo '  <qresource prefix="/">'
  find MainWindow Loading Login GamePage Install Agreement Config MIRT -type f | LC_ALL=C sort |
    sed 's|.*|    <file>&</file>|'
  echo '  </qresource>'
  echo '</RCC>'
} > hvzu.qrc
