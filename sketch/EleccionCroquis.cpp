/*
 * Pure computations behind the sketch-folder choosers. Folder names are built from the two codes,
 * the identifier's first character and a normas suffix. List rows come from reading each entry's
 * municipality file, with failures collected as errors. A given parcel reference is normalised, a
 * municipality's folder tree is made, and a parcel's floor codes are read through
 * AbreParcelaCroquis. Each function stands alone and none keeps state between calls.
 */
#include "sketch/EleccionCroquis.h"

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/geometria/clMath.h"
#include "platform/Archivos.h"
#include "sketch/CarpetaCroquis.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/clParcela.h"

using defGeneral::FormatoNumeroFijo;
using defGeneral::Mayusculas;
using defGeneral::QuitaBlancos;

std::string IdIntCroquis(const std::string& idInt) {
    // Trimming comes before upper-casing and cutting, so a leading blank is never the kept
    // character: " a " gives "A".
    return SubcadenaCaracteres(Mayusculas(QuitaBlancos(idInt)), 0, 1);
}

std::string NombreCarpetaMunicipio(std::int16_t codDel, std::int16_t codMun, const std::string& idInt,
                                   std::int16_t normas) {
    // Example: codDel 28, codMun 79, idInt " a" and normas not NormasRustica give "28" + "079" +
    // "A" + "U1" = "28079AU1"; every normas other than NormasRustica takes "U1".
    return FormatoNumeroFijo(codDel, 2, 0) + FormatoNumeroFijo(codMun, 3, 0) + IdIntCroquis(idInt) +
           (normas == NormasRustica ? "R1" : "U1");
}

std::vector<FilaMunicipio> FilasMunicipios(const std::string& raiz, const std::vector<defCroquis::DescMunicipio>& entradas,
                                           std::int32_t n, std::vector<ErrorSistema>& errores) {
    std::vector<FilaMunicipio> filas;
    // An n beyond the list is clamped to its size; an n of zero or less gives no rows.
    const std::int32_t total = std::min<std::int32_t>(n, static_cast<std::int32_t>(entradas.size()));
    for (std::int32_t i = 0; i < total; ++i) {
        const defCroquis::DescMunicipio& e = entradas[static_cast<std::size_t>(i)];
        const std::string ruta = defCroquis::ArchivoMunicipio(raiz, e.CodDel, e.CodMun, e.IdInt, e.Normas);
        DatMUN d;
        const std::string error = LeeArchivoMunicipio(ruta, d, e.CodDel, e.CodMun, e.IdInt, e.Normas);
        if (!error.empty()) {
            // A missing file is told apart from a disagreeing one only by the message's prefix, so
            // the choice of 51403 or 51402 rests on LeeArchivoMunicipio's wording.
            const bool falta = error.rfind("No se encontró ", 0) == 0;
            errores.emplace_back(BaseError + (falta ? 51403 : 51402), error);
            continue;
        }
        // Only records of normas 15 become rows; the others are dropped without an error.
        if (d.Normas != 15) continue;
        FilaMunicipio f;
        f.Texto = FormatoNumeroFijo(d.CodDel, 2, 0) + " " + QuitaBlancos(d.NombreDelegacion) + " - " +
                  FormatoNumeroFijo(d.CodMun, 3, 0) + " " + QuitaBlancos(d.NombreMunicipio) + " - " +
                  QuitaBlancos(d.IdInt) + " - Urbana - " + std::to_string(d.CodMunFXCC) + " " +
                  QuitaBlancos(d.NombreMunFXCC);
        // Indice is the position in entradas, not in filas, so a row stays tied to its entry after
        // earlier entries were left out.
        f.Indice = i;
        filas.push_back(std::move(f));
    }
    return filas;
}

std::string ReferenciaDadaCroquis(const std::string& parcela, std::int16_t codDel, std::int16_t codMun) {
    const std::size_t n = LongitudCaracteres(parcela);
    // The eight figures are the last eight characters. Example: "      12345678" (14 characters)
    // with codDel 28 and codMun 79 gives "28079A12345678".
    if (n >= 8 + 6 && SubcadenaCaracteres(parcela, 0, 6) == "      ") {
        const std::string cifras = SubcadenaCaracteres(parcela, n - 8, 8);
        if (defGeneral::EsNumerico(cifras))
            return FormatoNumeroFijo(codDel, 2, 0) + FormatoNumeroFijo(codMun, 3, 0) + "A" + cifras;
    }
    return Mayusculas(QuitaBlancos(parcela));
}

bool CreaCarpetasMunicipio(const std::string& carpeta) {
    bool bien = true;
    // Every folder is tried even after one fails; the parent comes first so the two subfolders are
    // made inside it.
    for (const std::string& c : {carpeta, carpeta + "/Fotos", carpeta + "/Croquis"})
        if (!defGeneral::ExisteDir(c) && !archivos().CreaCarpeta(c)) bien = false;
    return bien;
}

std::int16_t PlantasParcelaCroquis(const std::string& raizParcelas, const std::string& referencia,
                                   std::int16_t normas, const std::string& copyRight, std::vector<std::string>& codigos) {
    codigos.clear();
    try {
        clMath geometria;
        clParcela parcela;
        std::string archivo;
        const std::int16_t estado =
            AbreParcelaCroquis(raizParcelas, referencia, normas, copyRight, &geometria, parcela, archivo);
        // Any status other than 1 or 2 returns at once, with codigos still empty.
        if (estado != 1 && estado != 2) return estado;
        std::vector<std::string> lista;
        const std::int32_t n = parcela.ListaPlantas(lista);
        // A negative count counts as zero and one beyond the list is clamped, so the copy never
        // reads past lista.
        codigos.assign(lista.begin(), lista.begin() + std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), lista.size()));
        return estado;
    } catch (ErrorSistema&) {
        codigos.clear();
        return -4;
    }
}
