#!/usr/bin/env bash
# The listing check of fuzz/run (fuzz/run --lista) over copies of fuzz/ with
# one change each: the copy as it stands passes, and each fault stops it with
# its message.
set -u
raiz=$(cd "$(dirname "$0")/../.." && pwd)
temporal=$(mktemp -d)
trap 'rm -rf "$temporal"' EXIT
# Each case: what it is, the change made in the copy (run there), and the
# message the check must give ("" when the check passes).
casos=(
  "la carpeta tal cual" ":" ""
  "un objetivo hecho con la fuente de otro"
  "sed -i 's/(fuzz_lector_asc lector_asc.cpp/(fuzz_lector_asc lector_csp.cpp/' CMakeLists.txt"
  'fuzz/run: fuzz/CMakeLists.txt construye fuzz_lector_asc con "lector_csp.cpp", no con lector_asc.cpp solo'
  "un objetivo hecho con su fuente y la de otro"
  "sed -i 's/(fuzz_lector_asc lector_asc.cpp/(fuzz_lector_asc lector_asc.cpp lector_csp.cpp/' CMakeLists.txt"
  'fuzz/run: fuzz/CMakeLists.txt construye fuzz_lector_asc con "lector_asc.cpp lector_csp.cpp", no con lector_asc.cpp solo'
  "los objetivos de un bucle hechos con una sola fuente"
  "sed -i 's/(fuzz_\${objetivo} \${objetivo}.cpp/(fuzz_\${objetivo} lector_geo.cpp/' CMakeLists.txt"
  'fuzz/run: fuzz/CMakeLists.txt construye fuzz_lector_shp con "lector_geo.cpp", no con lector_shp.cpp solo'
  "un objetivo que sale de un bucle"
  "sed -i 's/ lector_csu)/)/' CMakeLists.txt"
  "fuzz/run: fuzz/CMakeLists.txt no construye el objetivo fuzz_lector_csu"
  "un objetivo que no se hace"
  "sed -i '/^add_executable(fuzz_lector_mesa /d' CMakeLists.txt"
  "fuzz/run: fuzz/CMakeLists.txt no construye el objetivo fuzz_lector_mesa"
  "una fuente sin objetivo en la lista"
  "touch lector_nuevo.cpp"
  "fuzz/run: fuzz/lector_nuevo.cpp no tiene objetivo en la lista de fuzz/run"
  "un comentario no hace nada"
  "printf '# add_executable(fuzz_lector_asc lector_csp.cpp)\\n' >> CMakeLists.txt"
  ""
)
fallos=0
for ((k = 0; k < ${#casos[@]}; k += 3)); do
  nombre=${casos[k]} cambio=${casos[k + 1]} esperado=${casos[k + 2]}
  copia="$temporal/$k"
  mkdir -p "$copia"
  cp "$raiz"/fuzz/*.cpp "$raiz"/fuzz/CMakeLists.txt "$copia"/
  (cd "$copia" && eval "$cambio")
  salida=$(bash "$raiz/fuzz/run" --lista "$copia" 2>&1)
  estado=$?
  if [ -z "$esperado" ]; then
    if [ "$estado" -ne 0 ] || [ -n "$salida" ]; then
      echo "FALLO ($nombre): la comprobación debía pasar; dio $estado y: $salida"
      fallos=1
    fi
  elif [ "$estado" -eq 0 ] || ! grep -qxF "$esperado" <<<"$salida"; then
    echo "FALLO ($nombre): se esperaba un fallo con «$esperado»; dio $estado y: $salida"
    fallos=1
  fi
done
exit "$fallos"
