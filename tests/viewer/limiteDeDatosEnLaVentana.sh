#!/usr/bin/env bash
# End to end under a data limit: the built program started under `ulimit -S -d` of 6 GiB and
# `ulimit -S -v` of 4 GiB, on a model whose solve does not fit. The address space is the
# tighter bound, so model building and the solver lower the data limit to it while they
# run (a data limit tighter than every other bound they leave as it is). The solve is
# refused with one line and the window opens with the data limit as the user set it; F5
# reads and refuses again, and the limit is still the user's. Esc ends with code 0.
#
# Usage: limiteDeDatosEnLaVentana.sh PROGRAMA [CON_ASAN]
# CON_ASAN 1: the program was built with AddressSanitizer, whose shadow memory alone passes
# any such limit: the test is skipped (exit code 77).
set -euo pipefail

if [ "${2:-0}" = 1 ]; then
  echo "Prueba omitida: AddressSanitizer reserva terabytes de memoria sombra, más que cualquier límite de datos."
  exit 77
fi
programa=$(realpath "$1")
titulo='^ORVELTA V5\.1 - autor: NEMORIN$'
limite_kb=$((6 * 1024 * 1024))    # ulimit counts in KiB: 6 GiB of data
espacio_kb=$((4 * 1024 * 1024))   # and 4 GiB of address space (the window's GL takes 1.5)
limite_bytes=$((limite_kb * 1024))
linea_memoria='^No hay memoria para resolver la estructura: se necesitan [0-9.e+]* GB$'
reinicio='------------------------Reinicio del programa------------------'

dir=$(mktemp -d)
pid=""
terminar() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
  rm -rf "$dir"
}
trap terminar EXIT
cd "$dir"
# A process that opened a GL context ends with leak reports from inside the driver.
export ASAN_OPTIONS=detect_leaks=0

fallos=0
falla() { echo "FALLA: $*"; fallos=$((fallos + 1)); }

# A cantilever chain of 8000 nodes 1 apart, fixed at node 1, loaded at its end. Its
# kEstructura alone, (3 x 8000)^2 reals of 8 bytes, takes 4.6 GB, more than the 4 GiB limit.
awk 'BEGIN {
  n = 8000
  printf "nudos:"; for (i = 1; i <= n; i++) printf " %d %d 0", i, i - 1; print ""
  printf "barras:"; for (i = 1; i < n; i++) printf " %d %d %d", i, i, i + 1; print ""
  printf "seccionRectangular: S 0.3 0.5 2.5e7 24"; for (i = 1; i < n; i++) printf " %d", i; print ""
  print "apoyo: 1 1 1 1"
  print "puntual: P 0 -10 0 " n
  print "combo: C1 1 P"
}' >cadena.txt

# The soft "Max data size" of the running program, in bytes (its 4th field).
limite_de_datos() { awk '/^Max data size/ { print $4 }' "/proc/$pid/limits"; }

# Waits up to 10 s for the console to hold $1 lines of no memory.
esperar_lineas() {
  for _ in $(seq 100); do
    [ "$(grep -c -- "$linea_memoria" salida.txt || true)" -ge "$1" ] && return
    sleep 0.1
  done
}

comprobar() {  # comprobar CUANDO LINEAS
  local lineas limite
  lineas=$(grep -c -- "$linea_memoria" salida.txt || true)
  [ "$lineas" -eq "$2" ] || falla "$1: $lineas líneas de memoria, se esperaban $2"
  limite=$(limite_de_datos)
  [ "$limite" = "$limite_bytes" ] || falla "$1: límite de datos $limite, se esperaba $limite_bytes"
}

(ulimit -S -d "$limite_kb" && ulimit -S -v "$espacio_kb" && exec "$programa" cadena.txt) >salida.txt 2>&1 &
pid=$!
wid=$(timeout 20 xdotool search --sync --name "$titulo" | head -n 1 || true)
if [ -z "$wid" ]; then
  echo "FALLA: la ventana no apareció"; cat salida.txt; exit 1
fi
esperar_lineas 1
comprobar "al abrir la ventana" 1

xdotool windowfocus --sync "$wid"
xdotool mousemove --window "$wid" 500 400
xdotool key F5
esperar_lineas 2
grep -qx -- "$reinicio" salida.txt || falla "F5 sin el aviso de reinicio"
comprobar "tras F5" 2

xdotool key Escape
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  falla "Esc: el programa no terminó"
else
  codigo=0
  wait "$pid" || codigo=$?
  pid=""
  [ "$codigo" -eq 0 ] || falla "Esc: código de salida $codigo"
fi

if [ "$fallos" -ne 0 ]; then
  cat salida.txt
  echo "$fallos comprobaciones fallaron"
  exit 1
fi
echo "límite de datos en la ventana: todo correcto"
