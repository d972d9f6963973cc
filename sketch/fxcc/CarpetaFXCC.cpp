// One whole import of a sketch exchange folder: the parcel folders found in
// it (urban, one or two levels, or rustic), the municipality folder made,
// every parcel read and made with its floors, and the summary files.
#include <algorithm>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "platform/Sistema.h"
#include "sketch/defCroquis.h"
#include "sketch/fxcc/ImportacionFXCC.h"

using defGeneral::FormatoNumero;
using defGeneral::FormatoNumeroFijo;
using defGeneral::QuitaBlancos;

namespace {

// The folders of a folder whose upper-case names are letters and figures
// only; links are never followed, so a link to a folder elsewhere is not one.
std::vector<std::string> Subcarpetas(const std::string& carpeta, bool& hayEntradas) {
    std::vector<std::string> nombres, r;
    archivos().Lista(carpeta, nombres);
    std::sort(nombres.begin(), nombres.end());
    hayEntradas = false;
    for (const std::string& n : nombres) {
        if (n.empty() || n[0] == '.') continue;  // hidden
        hayEntradas = true;
        if (!archivos().Estado(carpeta + "/" + n, false).EsCarpeta()) continue;
        const std::string m = defGeneral::Mayusculas(n);
        if (defGeneral::EsAlfanumerico(m)) r.push_back(n);
    }
    return r;
}

bool EsArchivo(const std::string& ruta) { return archivos().Estado(ruta, false).EsArchivo(); }

// Builds one report line for a street: the marker, the street code in five figures, the type
// padded or cut to five characters, the trimmed name, the number in four figures and the first
// character of the duplicate, or a blank when there is none.
std::string Linea(const char* marca, const DatVia& v) {
    std::string tipo = v.TipoVia;
    tipo.resize(5, ' ');
    const std::string duplicado = v.Duplicado.empty() ? " " : SubcadenaCaracteres(v.Duplicado, 0, 1);
    return std::string(marca) + FormatoNumeroFijo(v.Via, 5, 0) + " " + tipo + " " + QuitaBlancos(v.NombreVia) + " " +
           FormatoNumeroFijo(v.Policia, 4, 0) + " " + duplicado;
}

}  // namespace

// The first non-empty base that has an ".ASC" file decides the result. If that base has no ".DXF",
// the method reports it and returns false without trying the other base. If neither base has an
// ".ASC", each non-empty base gets its own error line. A parcel found this way is added with only
// its folder and reference; LeeArchivoASC fills in the rest later.
bool ImportacionFXCC::BuscaParcelaFXCC(const std::string& carpeta, const std::string& base1,
                                       const std::string& base2, const std::string& ref) {
    const auto nombre = [&](const std::string& base, const char* ext) {
        return defCroquis::ResuelveRutaSinMayusculas(carpeta + "/" + base + ext);
    };
    for (const std::string& base : {base1, base2}) {
        if (base.empty()) continue;
        const std::string asc = nombre(base, ".ASC");
        if (!EsArchivo(asc)) continue;
        const std::string dxf = nombre(base, ".DXF");
        if (!EsArchivo(dxf)) {
            Informa("ERR: No se encontró el archivo " + carpeta + "/" + base + ".DXF (Parcela: " + ref + ")");
            return false;
        }
        ParcelaFXCC p;
        p.Carpeta = carpeta;
        p.RefCatastral = ref;
        Parcelas.push_back(p);
        return true;
    }
    for (const std::string& base : {base1, base2})
        if (!base.empty()) Informa("ERR: No se encontró el archivo " + carpeta + "/" + base + ".ASC (Parcela: " + ref + ")");
    return false;
}

void ImportacionFXCC::LeeFXCU1() {
    // Every exit path calls this, so the next run starts with empty lists. Vias is not cleared
    // here; it is cleared at the start of each run.
    const auto vacia = [&] {
        Carpetas.clear();
        Parcelas.clear();
        Plantas.clear();
    };
    try {
        UnNivel = false;
        Vias.clear();
        const std::string E = CarpetaIntercambio;
        bool hayEntradas = false;
        const std::vector<std::string> sub = Subcarpetas(E, hayEntradas);
        // A folder whose only entries are hidden names counts as empty, even if it holds
        // subfolders that could be valid.
        if (!hayEntradas) {
            vacia();
            Informa("ERR: La carpeta está vacía.");
            return;
        }
        Carpetas.clear();
        bool urbanas = false, rusticas = false;
        // A name of 7 or 14 characters marks urbana, and 9 marks rústica. Any 14-character name
        // switches the whole run to one level, so 7-character folders are then ignored. Names of
        // other lengths are skipped.
        for (const std::string& n : sub) {
            const std::size_t l = n.size();
            if (l == 7 || l == 14) urbanas = true;
            if (l == 14) UnNivel = true;
            if (l == 9) rusticas = true;
            if ((l == 7 || l == 14 || l == 9) && std::find(Carpetas.begin(), Carpetas.end(), n) == Carpetas.end())
                Carpetas.push_back(n);
        }
        if (!urbanas && !rusticas) {
            vacia();
            Informa("ERR: No se encontraron subcarpetas válidas.(A).");
            return;
        }
        Parcelas.clear();
        Plantas.clear();
        if (urbanas) {
            for (const std::string& X : Carpetas) {
                const std::string XM = defGeneral::Mayusculas(X);
                if (UnNivel && X.size() == 14) {
                    if (archivos().Estado(E + "/" + X, false).EsCarpeta()) BuscaParcelaFXCC(E + "/" + X, X, "", XM);
                } else if (!UnNivel && X.size() == 7) {
                    bool hay = false;
                    for (const std::string& P : Subcarpetas(E + "/" + X, hay))
                        if (P.size() == 7) BuscaParcelaFXCC(E + "/" + X + "/" + P, P, P + X, defGeneral::Mayusculas(P) + XM);
                }
            }
        }
        // Rústica folders are searched only when no urbana parcel was found. A folder that mixes
        // both kinds therefore imports only the urbana parcels.
        const bool porUrbana = !Parcelas.empty();
        if (!porUrbana && rusticas) {
            for (const std::string& G : Carpetas) {
                if (G.size() != 9) continue;
                bool hay = false;
                const std::string GM = defGeneral::Mayusculas(G);
                // A 9-character folder G holds 5-character folders N. For G "ABCDEFGHI" and N
                // "12345", the bases tried are "GHI12345" and then "ABCDEFGHI12345", and the
                // reference is "ABCDEFGHI12345".
                for (const std::string& N : Subcarpetas(E + "/" + G, hay))
                    if (N.size() == 5)
                        BuscaParcelaFXCC(E + "/" + G + "/" + N, G.substr(6) + N, G + N, GM + defGeneral::Mayusculas(N));
            }
        }
        if (Parcelas.empty()) {
            vacia();
            Informa("ERR: No se encontraron subcarpetas válidas.(B).");
            return;
        }
        Normas = porUrbana ? 15 : NormasRustica;
        Id.clear();
        Informa("");
        LeeTabMuni();
        Informa(CabeceraMunicipio());
        Informa(" Al final de este informe podrá encontrar la identificación definitiva del Municipio.\r\n");
        NombreMunicipio.clear();
        Informa("\r\nNúmero de parcelas: " + std::to_string(Parcelas.size()));
        // The bar runs from 0 to the last index, matching the values PBarValor gets in the loop
        // below.
        PBarInicio("", 0, static_cast<double>(Parcelas.size()) - 1);
        if (!CrearMunicipio()) {
            // -32767 is the value the dialog reports as a municipality that could not be made.
            Normas = -32767;
            vacia();
            Informa("ERR: No se pudo crear el nuevo Municipio.");
            PBarFinal();
            return;
        }
        // Sorted by reference, by character codes; equal ones keep their order.
        std::stable_sort(Parcelas.begin(), Parcelas.end(),
                         [](const ParcelaFXCC& a, const ParcelaFXCC& b) { return a.RefCatastral < b.RefCatastral; });
        // The sort above runs before this loop, so each index passed to LeeParcelaFXCC refers to
        // the sorted order, and the summaries use that order too.
        for (std::size_t i = 0; i < Parcelas.size(); ++i) {
            PBarValor(static_cast<double>(i));
            Informa("\r\n>>>>>>>> Parcela: " + Parcelas[i].RefCatastral + " >>>>>>>>>>>>>>>>>>>>>>>>");
            sistema().ProcesaEventos();
            sistema().ProcesaEventos();
            LeeParcelaFXCC(i);
        }
        // Boundary streets (slots 1 to 3) are added only after every parcel has been read. Parcels
        // whose folder was cleared while being read are skipped.
        for (const ParcelaFXCC& p : Parcelas) {
            if (p.Carpeta.empty()) continue;
            for (int k = 1; k < 4; ++k)
                if (p.Vias[k].Via > 0) AñadeViaFXCC(p.Vias[k]);
        }
        Informa("\r\n" + std::string(55, '>'));
        Informa("Final.\r\n");
        Informa(" Identificación definitiva del Municipio:\r\n");
        Informa(CabeceraMunicipio());
        GuardarNombreMunicipio();
        if (Elin) GuardarELN();
        // GuardarResumen runs before GuardarResumenV, which re-sorts Parcelas, so the first
        // summary keeps reference order.
        if (ListSLV) GuardarResumen();
        if (ListV) GuardarResumenV();
        PBarFinal();
        // The lists are cleared only after the summary files, because those files are built from
        // Parcelas and Plantas.
        vacia();
    } catch (const ErrorSistema& e) {
        Informa(LineaErrorInforme(e) + " (LeeFXCU1)");
        PBarFinal();
        vacia();
    }
}

void ImportacionFXCC::LeeParcelaFXCC(std::size_t i) {
    try {
        LeeArchivoASC(i);
        ParcelaFXCC& p = Parcelas[i];
        // LeeArchivoASC leaves an empty folder on a parcel it drops. Such a parcel is not made,
        // and the street pass and the summaries skip it.
        if (p.Carpeta.empty()) return;
        if (p.NumPlantas > 0) AsignaCodigosPlanta(i);
        const char* marcas[4] = {"** PR: ", "** DR: ", "** IZ: ", "** FD: "};
        for (int k = 0; k < 4; ++k)
            if (p.Vias[k].Via > 0) Informa(Linea(marcas[k], p.Vias[k]));
        Informa("** Sp.Parcela: " + FormatoNumero(p.SpfParcela, 1, 1) + "  Sp.Sobre: " + FormatoNumero(p.SpfSobreRasante, 1, 1) +
                "  Sp.Bajo: " + FormatoNumero(p.SpfBajoRasante, 1, 1) + "  Sp.Cons.: " + FormatoNumero(p.SpfConstruida, 1, 1));
        if (!QuitaBlancos(p.RefExpediente).empty())
            Informa("** Ref.Expediente: " + QuitaBlancos(p.RefExpediente) + "  Ent.Col.: " +
                    std::to_string(p.EntidadColaboradora) + "  Año: " + std::to_string(p.AñoExpediente));
        if (!CrearParcela(i)) return;
        LeePlantasDXF(i);
        // Only an initialised parcel gets its centroids loaded and is saved. It is released either
        // way before the next parcel.
        if (ParcelaActual) {
            if (ParcelaActual->Inicializado()) {
                ParcelaActual->CargaCentroides();
                ParcelaActual->MarcarModificado();
                ParcelaActual->GuardarSiModificado(false, false);
            }
            ParcelaActual.reset();
        }
    } catch (const ErrorSistema& e) {
        ParcelaActual.reset();
        DocPlanta.reset();
        Informa(LineaErrorInforme(e) + " (LeeFXCU1)");
    }
}

// ---- Summary files ----

namespace {

// The per-parcel counts for one summary line: drawings, the floors they stand for, photographs,
// and the floor codes.
struct Cuentas {
    std::int32_t dibujos = 0, plantas = 0, fotos = 0;
    std::string codigos;
};

}  // namespace

std::string ImportacionFXCC::RutaResumen(const char* letra) const {
    // The delegation code in two figures and the municipality code in three, then the letter and
    // ".TXT", all inside the exchange folder.
    return CarpetaIntercambio + "/" + FormatoNumeroFijo(CodDel, 2, 0) + FormatoNumeroFijo(CodMun, 3, 0) + letra + ".TXT";
}

void ImportacionFXCC::GuardaResumen(const std::string& ruta, const std::string& titulo, bool formaV) {
    std::string texto;
    for (const ParcelaFXCC& p : Parcelas) {
        if (p.Carpeta.empty()) continue;
        Cuentas c;
        // A General floor counts as one drawing and one floor, and its code "GN" comes first.
        if (p.PlantaGeneral) c.dibujos = c.plantas = 1, c.codigos = "GN ";
        // A parcel's floors are a run of NumPlantas entries in Plantas, starting at PrimeraPlanta.
        // Indices outside the list are skipped, not counted.
        for (std::int32_t k = 0; k < p.NumPlantas; ++k) {
            const std::int64_t i = static_cast<std::int64_t>(p.PrimeraPlanta) + k;
            if (i < 0 || i >= static_cast<std::int64_t>(Plantas.size())) continue;
            const PlantaFXCC& planta = Plantas[static_cast<std::size_t>(i)];
            ++c.dibujos;
            // One drawing can stand for several floors, so Simboliza is added instead of 1.
            c.plantas += planta.Simboliza;
            std::string codigo = planta.Codigo;
            codigo.resize(2, ' ');
            c.codigos += codigo + " ";
        }
        for (const std::string& f : p.Fotos)
            if (!QuitaBlancos(f).empty()) ++c.fotos;
        const std::string& R = p.RefCatastral;
        if (!formaV) {
            texto += R + " FTS:" + std::to_string(c.fotos) + " PLS:" + FormatoNumeroFijo(c.dibujos, 2, 0) + " (" +
                     FormatoNumeroFijo(c.plantas, 3, 0) + ") " + c.codigos;
        } else {
            // Semicolon form. For urbana, the last seven characters come before the first seven:
            // "AAAAAAABBBBBBB" gives "BBBBBBB;AAAAAAA". For rústica, the first six come first and
            // then the last eight. The line ends with S or N for whether any photograph is
            // present.
            const std::size_t n = LongitudCaracteres(R);
            const bool rustica = Normas == NormasRustica;
            const std::string uno = rustica ? SubcadenaCaracteres(R, 0, 6) : SubcadenaCaracteres(R, n > 7 ? n - 7 : 0);
            const std::string dos = rustica ? SubcadenaCaracteres(R, n > 8 ? n - 8 : 0) : SubcadenaCaracteres(R, 0, 7);
            texto += uno + ";" + dos + ";" + std::to_string(c.dibujos) + ";" + std::to_string(c.plantas) + ";" +
                     (c.fotos > 0 ? "S" : "N");
        }
        texto += "\r\n";
    }
    // The whole text is converted to ANSI and written in one call. The title line is reported even
    // when the write fails.
    const std::string bytes = Utf8AAnsi(texto);
    if (!EscribeArchivoSeguro(ruta, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
        Informa("ERR: No se pudo escribir " + ruta);
    Informa("\r\n" + titulo + ruta);
}

void ImportacionFXCC::GuardarResumen() { GuardaResumen(RutaResumen(Normas == NormasRustica ? "R" : "U"), "Archivo resumen (Quimbrel): ", false); }

void ImportacionFXCC::GuardarResumenV() {
    // For urbana, parcels are re-sorted by the same swapped halves the V lines start with. The
    // sort is stable, so equal keys keep their reference order. Rústica and single-parcel runs
    // keep the order they already have.
    if (Normas != NormasRustica && Parcelas.size() > 1) {
        const auto clave = [](const ParcelaFXCC& p) {
            const std::string& R = p.RefCatastral;
            const std::size_t n = LongitudCaracteres(R);
            return SubcadenaCaracteres(R, n > 7 ? n - 7 : 0) + SubcadenaCaracteres(R, 0, 7);
        };
        std::stable_sort(Parcelas.begin(), Parcelas.end(),
                         [&](const ParcelaFXCC& a, const ParcelaFXCC& b) { return clave(a) < clave(b); });
    }
    GuardaResumen(RutaResumen("V"), "Archivo resumen (V): ", true);
}
