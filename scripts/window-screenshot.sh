#!/usr/bin/env bash
# Takes the picture of the window shown in the README: the program opened on the demo database
# under a virtual X server (Xvfb) with a small window manager for the title bar, the window
# captured with its frame.
#
#   scripts/window-screenshot.sh [ARQUIVO.png]     (default: docs/janela.png)
#
# Installs with apt-get the few packages it needs beyond the project's own (the X tools, the
# window manager, ImageMagick's import), and runs ./run.sh first so that the program and the
# demo database are there.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ ${1:-} == --dentro-do-xvfb ]]; then
  saida=$2
  icewm >/dev/null 2>&1 &
  gerenciador=$!
  sleep 2
  build/bin/KorvanSintegra 2>/dev/null &
  programa=$!
  trap 'kill $programa $gerenciador 2>/dev/null || true' EXIT
  janela=$(timeout 30 xdotool search --sync --onlyvisible --name '^Korvan Sintegra$' | head -1)
  sleep 2  # the window manager frames the window and the window paints itself
  # The frame is the window manager's window that holds the program's, just under the root.
  quadro=$janela
  while :; do
    arvore=$(xwininfo -tree -id "$quadro")
    pai=$(sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$arvore")
    raiz=$(sed -n 's/^ *Root window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$arvore")
    [[ -z $pai || $pai == "$raiz" ]] && break
    quadro=$pai
  done
  medidas=$(xwininfo -id "$quadro")
  medida() { sed -n "s/^ *$1: *\(-\?[0-9]*\).*/\1/p" <<<"$medidas"; }
  import -window root -crop "$(medida Width)x$(medida Height)+$(medida 'Absolute upper-left X')+$(medida 'Absolute upper-left Y')" \
    +repage "$saida"
  kill -TERM "$programa"  # the window closes itself as at the end of a desktop session
  wait "$programa" || true
  exit 0
fi

saida=$(realpath -m "${1:-docs/janela.png}")
mkdir -p "$(dirname "$saida")"

pacotes=(xvfb xauth x11-utils xdotool imagemagick icewm)
faltam=()
for p in "${pacotes[@]}"; do
  [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" == "install ok installed" ]] ||
    faltam+=("$p")
done
if [[ ${#faltam[@]} -gt 0 ]]; then
  echo "Instalando pacotes: ${faltam[*]}"
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${faltam[@]}" >/dev/null
fi

./run.sh >/dev/null
xvfb-run -a -s "-screen 0 1024x768x24" "$0" --dentro-do-xvfb "$saida"
echo "Imagem da janela em $saida"
