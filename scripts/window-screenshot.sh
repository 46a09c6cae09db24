#!/usr/bin/env bash
# Takes the pictures of the window shown in the README: the program opened on the demo database
# under a virtual X server (Xvfb) with a small window manager for the title bar, the window
# captured with its frame.
#
#   scripts/window-screenshot.sh [ARQUIVO.png]                (default: docs/janela.png)
#   scripts/window-screenshot.sh --problemas [ARQUIVO.png]    (default: docs/problemas.png)
#
# With --problemas the picture is of the list of what the check found in the file: the
# program generates the last complete month (groups 50 and 54 as they come ticked, and the
# inventory of the day before the month began), "Ver problemas" is pressed in the success box,
# and the list is captured with the first finding's line shown field by field.
#
# Installs with apt-get the few packages it needs beyond the project's own (the X tools, the
# window manager, ImageMagick's import), and runs ./run.sh first so that the program and the
# demo database are there.
set -euo pipefail
cd "$(dirname "$0")/.."

# The window `$1` with its frame, the window manager's window that holds it just under the
# root, into the picture `$2`.
capturar() {
  local quadro=$1 arvore pai raiz medidas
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
    +repage "$2"
}

# A date field of the window, emptied and typed as a user types it (the field places the
# slashes).
digitar_data() {
  xdotool key --clearmodifiers ctrl+a Delete Home
  xdotool type --delay 40 "$1"
}

if [[ ${1:-} == --dentro-do-xvfb ]]; then
  modo=$2
  saida=$3
  icewm >/dev/null 2>&1 &
  gerenciador=$!
  sleep 2
  build/bin/KorvanSintegra 2>/dev/null &
  programa=$!
  trap 'kill $programa $gerenciador 2>/dev/null || true' EXIT
  janela=$(timeout 30 xdotool search --sync --onlyvisible --name '^Korvan Sintegra$' | head -1)
  sleep 2  # the window manager frames the window and the window paints itself
  if [[ $modo == janela ]]; then
    capturar "$janela" "$saida"
  else
    primeiro_do_mes=$(date +%Y-%m-01)
    xdotool windowactivate --sync "$janela"
    # From the agreement (the focus on start): Tab to the period, then to the inventory date.
    xdotool key Tab Tab Tab
    digitar_data "$(date -d "$primeiro_do_mes -1 month" +%d%m%Y)"
    xdotool key Tab
    digitar_data "$(date -d "$primeiro_do_mes -1 day" +%d%m%Y)"
    xdotool key Tab Tab Tab
    digitar_data "$(date -d "$primeiro_do_mes -1 month -1 day" +%d%m%Y)"
    # On to the record groups: "Gerar 74(Inventário)" heads the fourth column.
    xdotool key Tab Tab Home Right Right Right space
    sleep 1
    xdotool key alt+g
    caixa=$(timeout 120 xdotool search --sync --onlyvisible --name '^Informação$' | head -1)
    sleep 1
    xdotool windowactivate --sync "$caixa" key alt+v
    lista=$(timeout 60 xdotool search --sync --onlyvisible --name '^Problemas do arquivo$' | head -1)
    sleep 2
    capturar "$lista" "$saida"
    xdotool key Escape
    sleep 1
  fi
  kill -TERM "$programa"  # the window closes itself as at the end of a desktop session
  wait "$programa" || true
  exit 0
fi

modo=janela
if [[ ${1:-} == --problemas ]]; then
  modo=problemas
  shift
fi
saida=$(realpath -m "${1:-docs/$modo.png}")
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
xvfb-run -a -s "-screen 0 1024x768x24" "$0" --dentro-do-xvfb "$modo" "$saida"
echo "Imagem em $saida"
