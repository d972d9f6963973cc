// The General-floor export run: preparation, the scan of the graphic file,
// the exchange folder with its parcel folders, and the report.
#include "sketch/fxcc/ExportacionPlantasGN.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/base/ErrorSistema.h"
#include "core/base/Informes.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/clDat.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "sketch/fxcc/EscritorDXFFXCC.h"
#include "sketch/fxcc/ExportacionParcelaFXCC.h"
#include "sketch/fxcc/FuentePlantasGN.h"

namespace {

using defGeneral::FormatoNumero;
using defGeneral::FormatoNumeroFijo;
using defGeneral::Mayusculas;
using defGeneral::QuitaBlancos;

// Report text is joined and ended with CR LF; EscribirInforme splits on this pair, so a message
// holding several lines reaches the report file as separate lines.
constexpr const char* CRLF = "\r\n";
// Message boxes join their lines with "\n".
constexpr TopeTexto TopeInforme{24999, 10000};
const std::string TituloGN = "Plantas Generales GN para aplicación Quimbrel-CU1";
// The element's refusal of an empty label.
constexpr std::int32_t ErrorRotuloVacio = 51659;

// Fixed-width figure with no decimals, used for every numeric field of the ".ASC" and for the
// folder names built from the delegation and municipality codes.
std::string N(double v, std::int16_t ancho) { return FormatoNumeroFijo(v, ancho, 0); }

// A typed number rounded to a whole one (halves to even), or `fuera` when it
// lies outside [minimo, maximo].
std::int16_t Entero(const std::string& texto, int minimo, int maximo, std::int16_t fuera) {
    // ValNum's result is rounded with nearbyint, so halves go to even under the default rounding
    // mode: "2.5" gives 2 and "3.5" gives 4. The negated test also sends a NaN to `fuera`, because
    // every comparison with NaN is false. For example, a day of "32" becomes 1.
    const double v = std::nearbyint(defGeneral::ValNum(texto));
    if (!(v >= minimo && v <= maximo)) return fuera;
    return static_cast<std::int16_t>(v);
}

// A text cut or padded with blanks to 14 characters.
std::string Catorce(const std::string& t) {
    // Length and cut count characters, not bytes, so an accented letter takes one position. "ABC"
    // becomes "ABC" plus 11 blanks. A longer text is cut first, so the padding count is never
    // negative.
    const std::string c = SubcadenaCaracteres(t, 0, 14);
    return c + std::string(14 - LongitudCaracteres(c), ' ');
}

// Only surface states 2 and 4 count as computed. Both the scan and CompruebaCentroide require
// this, so a centroid accepted in the scan can still be refused later if its state changed.
bool SuperficieCalculada(const cldGElto& e) { return e.SpEstado() == 2 || e.SpEstado() == 4; }

}  // namespace

ExportacionPlantasGN::ExportacionPlantasGN() = default;
// Closes the report file and releases the document if a run was left unfinished; Termina only
// clears, so calling it again after a run is harmless.
ExportacionPlantasGN::~ExportacionPlantasGN() { Termina(); }

// ---- Report and progress ----

void ExportacionPlantasGN::Oyente(OyenteCalculo* o) {
    // The report writer is given no listener; this class forwards to `o` itself, through
    // AñadirInforme and the progress-bar methods.
    oyente_ = o;
    informe_.Oyente(nullptr);
}

void ExportacionPlantasGN::AñadirInforme(const std::string& texto) {
    // The on-screen text is kept within TopeInforme by TextoConLinea, while the listener receives
    // each message whole.
    texto_ = TextoConLinea(texto_, texto, TopeInforme);
    if (oyente_) oyente_->Mensaje(texto);
}

// An empty start leaves no text at all rather than a lone CR LF.
void ExportacionPlantasGN::IniciarInforme(const std::string& texto) { texto_ = texto.empty() ? "" : texto + CRLF; }

// CR LF is appended so the last piece is also found by the loop. "A\r\nB" is written as "A" and
// "B", and an empty text gives one empty line. If the current element is of a code type, its code,
// type and coordinates follow, which is why Elto is cleared before reports that should not name
// one.
void ExportacionPlantasGN::EscribirInforme(const std::string& texto) {
    const std::string t = texto + CRLF;
    for (std::size_t i = 0, j; (j = t.find(CRLF, i)) != std::string::npos; i = j + 2)
        informe_.EscribeSoloArchivo(t.substr(i, j - i));
    if (!defGraf::EsTipoCodigo(Elto.Tipo())) return;
    informe_.EscribeSoloArchivo("   Cd: " + Elto.Codigo() + "  Tp: " + defGraf::NombreTipoCodigo(Elto.Tipo()) +
                                "  X: " + FormatoNumero(Elto.X0, 1, 3) + "  Y: " + FormatoNumero(Elto.Y0, 1, 3));
}

void ExportacionPlantasGN::Informa(const std::string& texto) {
    AñadirInforme(texto);
    EscribirInforme(texto);
}

// An active bar is closed first. The listener's bar runs from 0 to 1000, and barra_ maps values in
// [a, b] onto it.
void ExportacionPlantasGN::PBarInicio(double a, double b) {
    if (barra_.Activa()) PBarFinal();
    barra_.Inicio(a, b);
    if (oyente_) oyente_->BarInicio("", 0, 1000);
    sistema().ProcesaEventos();
}

void ExportacionPlantasGN::PBarValor(double v) {
    if (!barra_.Activa()) return;
    // Negative values and NaN are taken as 0. Only a result of 0 or more reaches the listener.
    if (!(v >= 0)) v = 0;
    const int p = barra_.Valor(v);
    if (p >= 0 && oyente_) oyente_->BarValor(p);
}

void ExportacionPlantasGN::PBarFinal() {
    barra_.Final();
    if (oyente_) oyente_->BarFinal();
    sistema().ProcesaEventos();
}

std::int32_t ExportacionPlantasGN::PasoProgreso(std::int32_t elementos) { return PasoProgresoGN(elementos); }

// A number of 0 or less is simply not found, with no error. On failure, `siglas` and `nombre` are
// left untouched, so LineasASC writes blanks for them. A hit marks the entity as used for the
// final count.
bool ExportacionPlantasGN::BuscaEntidadLineal(std::int32_t numero, std::string& siglas, std::string& nombre) {
    const auto i = indiceElin_.find(numero);
    if (i == indiceElin_.end()) {
        if (numero > 0)
            EscribirInforme("ERR: Entidad lineal " + std::to_string(numero) + " no encontrada en archivo de ent. lin.");
        return false;
    }
    ElinUsada[static_cast<std::size_t>(i->second)] = 1;
    const RegElin& r = EntidadesLineales[static_cast<std::size_t>(i->second)];
    siglas = QuitaBlancos(r.Siglas);
    nombre = QuitaBlancos(r.NombreVia);
    return true;
}

// ---- The run ----

void ExportacionPlantasGN::TomaValores(const ValoresExportacionGN& v) {
    // Codes outside their range become 0, and a missing or wrong date falls back to day 1, month
    // 1, year 2006. Names are trimmed, upper-cased and cut to 26 characters.
    CodDelegacion = Entero(v.Delegacion, 1, 99, 0);
    CodMunicipio = Entero(v.Municipio, 1, 999, 0);
    NomMunicipio = SubcadenaCaracteres(Mayusculas(QuitaBlancos(v.NombreMunicipio)), 0, 26);
    NomDelegacion = SubcadenaCaracteres(Mayusculas(QuitaBlancos(v.NombreDelegacion)), 0, 26);
    FechaDia = Entero(v.Dia, 1, 31, 1);
    FechaMes = Entero(v.Mes, 1, 12, 1);
    FechaAño = Entero(v.Anio, 1900, 9999, 2006);
}

// The steps run in a fixed order: values, opening (entity index, report file, graphic file), scan,
// export and report. The document, its centroids and the report file are released before the
// report file is read back.
EstadoExportacionGN ExportacionPlantasGN::Ejecuta(const ValoresExportacionGN& valores) {
    estado_ = EstadoExportacionGN::EnCurso;
    CarpetaDestino.clear();
    TomaValores(valores);
    // On refusal the temporary report file is deleted and only the on-screen text keeps the
    // reason.
    if (!IniciarExportacion()) {
        avisos().Pitido();
        Termina();
        if (!ArchivoInforme.empty()) archivos().BorraArchivo(ArchivoInforme);
        AñadirInforme(std::string(CRLF) + CRLF + "Imposible la conversión." + CRLF);
        CarpetaDestino.clear();
        return estado_ = EstadoExportacionGN::Rechazada;
    }
    Explora();
    Elto.Borra();
    std::string cuenta;
    if (NumCentroidesParcela < 1)
        cuenta = std::string(CRLF) + "No se encontraron centroides de parcela válidos en el archivo:" + CRLF +
                 NombreArchivo + CRLF;
    else
        cuenta = "Encontrados " + std::to_string(NumCentroidesParcela) + " centroides de parcela y" + CRLF +
                 std::to_string(NumCentroidesSubparcela) + " centroides de subparcela válidos en el archivo:" + CRLF +
                 NombreArchivo + CRLF;
    Informa(cuenta);
    // Parcel folders are made only when the scan found at least one usable parcel centroid.
    if (NumCentroidesParcela >= 1) ExportarParcelas();
    doc_.reset();
    Elto.Borra();
    EscribirInforme(std::string(55, '>'));
    EscribirInforme("Final.");
    Termina();
    IniciarInforme("");
    sistema().ProcesaEventos();
    std::string texto;
    // The file's full contents replace the on-screen text, which TopeInforme may have cut; if the
    // file cannot be read, the bounded text remains.
    if (TextoArchivoInforme(ArchivoInforme, texto)) texto_ = texto;
    return estado_ = EstadoExportacionGN::Hecha;
}

void ExportacionPlantasGN::Termina() {
    CentroidesParcela.clear();
    CentroidesSubparcela.clear();
    NumCentroidesParcela = NumCentroidesSubparcela = 0;
    EntidadesLineales.clear();
    ElinUsada.clear();
    NumEntidadesLineales = 0;
    indiceElin_.clear();
    parcelasPorRef_.clear();
    subparcelasPorRef_.clear();
    informe_.CierraArchivo();
    doc_.reset();
}

bool ExportacionPlantasGN::IniciarExportacion() {
    EntidadesLineales.clear();
    // Only entities numbered 1 or more are kept. The index maps each number to its position in
    // EntidadesLineales, and ElinUsada runs in parallel with that vector.
    for (const RegElin& r : Entidades)
        if (r.Numero >= 1) EntidadesLineales.push_back(r);
    NumEntidadesLineales = static_cast<std::int32_t>(EntidadesLineales.size());
    ElinUsada.assign(EntidadesLineales.size(), 0);
    indiceElin_.clear();
    for (std::size_t i = 0; i < EntidadesLineales.size(); ++i)
        indiceElin_.emplace(EntidadesLineales[i].Numero, static_cast<std::int32_t>(i));

    ArchivoInforme = defGeneral::ArchivoTemporal();
    informe_.AbreArchivo(ArchivoInforme);
    // Without a report file the path is cleared, so Ejecuta neither deletes nor reads a file it
    // never made; messages still reach the screen.
    if (!informe_.HayArchivo()) {
        AñadirInforme("ERR: No se pudo escribir " + ArchivoInforme);
        ArchivoInforme.clear();
    }
    const std::string a = TituloGN + "." + CRLF + CRLF;
    AñadirInforme(a);
    EscribirInforme(a);
    const std::string b = "Archivo gráfico: " + NombreArchivo + CRLF + CRLF + "Archivo de Entidades Lineales: " +
                          ArchivoELN + CRLF + "Número de entidades lineales en archivo: " +
                          std::to_string(NumEntidadesLineales) + CRLF;
    // "Formateando..." goes only to the screen; the file gets the bare header.
    AñadirInforme(b + CRLF + CRLF + "Formateando..." + CRLF + CRLF);
    EscribirInforme(b);
    EscribirInforme("");
    const bool abierto = AbrirArchivoGrafico(NombreArchivo);
    Elto.Borra();
    return abierto;
}

// The source check runs before opening. A file with no surface calculation is refused, while
// outdated surfaces only raise a warning. A system error while opening is shown and counts as a
// refusal.
bool ExportacionPlantasGN::AbrirArchivoGrafico(const std::string& ruta) {
    try {
        const std::string rechazo = ComprobacionFuenteGN(ruta, CopyRight);
        if (!rechazo.empty()) {
            avisos().Mensaje(rechazo, vbExclamation, Titulo);
            return false;
        }
        doc_.reset();
        doc_ = AbreFuenteGN(ruta, CopyRight, PathDatImag, &geometria_);
        if (!doc_) return false;
        if (!doc_->HaySuperficies()) {
            avisos().Mensaje("¡ No hay cálculo de superficies !\n", vbExclamation, TituloGN);
            doc_.reset();
            return false;
        }
        if (doc_->SuperficiesDesfasadas())
            avisos().Mensaje("¡ Hubo modificaciones posteriores que pueden invalidar el cálculo de superficies !",
                             vbExclamation, TituloGN);
        return true;
    } catch (const ErrorSistema& e) {
        avisos().Mensaje(TextoErrorVentana(e), vbCritical, Titulo);
        doc_.reset();
        return false;
    }
}

// Every element of the document is read once. Only type 303 gets a class from Centroide; any other
// type is given class 0.
void ExportacionPlantasGN::Explora() {
    const std::int32_t n = doc_->NumeroElementos();
    PBarInicio(0, n);
    const std::int32_t paso = PasoProgreso(n);
    sistema().ProcesaEventos();
    CentroidesParcela.clear();
    CentroidesParcela.reserve(1024);
    CentroidesSubparcela.clear();
    CentroidesSubparcela.reserve(2048);
    NumCentroidesParcela = NumCentroidesSubparcela = 0;
    std::int32_t i = 0;
    for (bool hay = doc_->PrimerElto(); hay; hay = doc_->SiguienteElto()) {
        try {
            Elto.CopiaDesde(doc_->LeeElto());
            // Elements that fail to read are skipped, but they still count toward the progress
            // step.
            const std::int16_t clase = Elto.Tipo() == 303 ? Elto.Centroide() : 0;
            const bool parcela = EsEstiloParcelaGN(clase), subparcela = EsEstiloSubparcelaGN(clase);
            if ((parcela || subparcela) && SuperficieCalculada(Elto)) {
                const bool rustica = clase == 1340 || clase == 1330;
                const bool muc = clase == 1540 || clase == 1531 || clase == 1536;
                const bool disem = clase == 1240 || clase == 1230;
                // RusticaNo drops classes 1340 and 1330, plus 1540, 1531 and 1536 when their style
                // is 33. DisemNo drops 1240 and 1230.
                const bool fuera = (RusticaNo && (rustica || (muc && Elto.Estilo() == 33))) || (DisemNo && disem);
                if (!fuera) {
                    std::string ref;
                    if (rustica) {
                        const std::string propia = QuitaBlancos(Elto.RefCat());
                        const std::size_t largo = LongitudCaracteres(propia);
                        // Reference built as delegation (2), municipality (3), the zone's code
                        // character and the last 8 characters of the element's own reference. For
                        // a 10-character reference, the cut starts at position 2. A reference
                        // shorter than 8 is kept whole and gives fewer than 14 characters.
                        ref = N(CodDelegacion, 2) + N(CodMunicipio, 3) + defGeneral::CaracterCodigo(Elto.ZonaCon()) +
                              SubcadenaCaracteres(propia, largo > 8 ? largo - 8 : 0);
                    } else {
                        try {
                            ref = Elto.RefCat();
                        } catch (const ErrorSistema&) {
                            // A reference the element cannot give becomes 14 blanks after Catorce,
                            // and ReferenciaValida later rejects it.
                            ref.clear();
                        }
                    }
                    if (parcela) {
                        CentroidesParcela.push_back({Elto.Id(), Catorce(ref)});
                        ++NumCentroidesParcela;
                    } else {
                        CentroidesSubparcela.push_back({Elto.Id(), Elto.X0, Elto.Y0, Catorce(ref)});
                        ++NumCentroidesSubparcela;
                    }
                }
            }
        } catch (const ErrorSistema&) {
            // An element the document cannot give is skipped.
        }
        ++i;
        if (i % paso == 0) {
            PBarValor(i);
            sistema().ProcesaEventos();
        }
    }
    Elto.Borra();
    PBarFinal();
}

void ExportacionPlantasGN::ExportarParcelas() {
    // The run folder takes the delegation and municipality codes. If that name is taken, "_2",
    // "_3" and so on are tried until one is free.
    const std::string base = defGeneral::CarpetaTemporal() + N(CodDelegacion, 2) + N(CodMunicipio, 3);
    std::string carpeta = base;
    for (int k = 2; archivos().Estado(carpeta, false).Existe(); ++k) carpeta = base + "_" + std::to_string(k);
    if (!archivos().CreaCarpeta(carpeta)) {
        Informa("ERR: No se pudo escribir " + carpeta);
        return;
    }
    CarpetaDestino = carpeta + "/";

    parcelasPorRef_.clear();
    subparcelasPorRef_.clear();
    // Parcel centroids are grouped by trimmed, upper-case reference. Subparcels are grouped by the
    // stored, padded 14-character text, so EscribePlantaGN must look them up with the stored form.
    for (std::int32_t j = 0; j < NumCentroidesParcela; ++j)
        parcelasPorRef_[Mayusculas(QuitaBlancos(CentroidesParcela[static_cast<std::size_t>(j)].RefCat))].push_back(j);
    for (std::int32_t j = 0; j < NumCentroidesSubparcela; ++j)
        subparcelasPorRef_[CentroidesSubparcela[static_cast<std::size_t>(j)].RefCat].push_back(j);

    PBarInicio(0, NumCentroidesParcela - 1);
    for (std::int32_t i = 0; i < NumCentroidesParcela; ++i) {
        PBarValor(i);
        const std::string& ref = CentroidesParcela[static_cast<std::size_t>(i)].RefCat;
        const std::string r = QuitaBlancos(ref);
        // Only 14 letters and figures name a folder: nothing leads out of
        // the run's folder.
        if (!fxcc::ReferenciaValida(r)) {
            Informa("ERR: Referencia catastral incorrecta: " + ref);
            continue;
        }
        const std::string p = CarpetaDestino + r;
        // A second centroid with the same reference finds the folder already made and gets no
        // folder of its own. Its contour still reaches the first one's DXF through
        // parcelasPorRef_.
        if (archivos().Estado(p, false).Existe()) {
            Informa("ATN: Referencia catastral repetida: " + ref);
            continue;
        }
        if (!archivos().CreaCarpeta(p)) {
            Informa("ERR: No se pudo escribir " + p);
            continue;
        }
        EscribePlantaGN(i, p + "/");
    }
    PBarFinal();
    Elto.Borra();

    const auto usadas = std::count(ElinUsada.begin(), ElinUsada.end(), std::int16_t{1});
    Informa(std::string(CRLF) + "Entidades lineales leídas: " + std::to_string(usadas) + CRLF);
    std::int32_t sobran = 0;
    // EscribePlantaGN sets Id to -1 on every subparcel it draws, so any Id of 0 or more here is
    // one no parcel claimed.
    for (const RegCentroideSubparcela& s : CentroidesSubparcela) {
        if (s.Id < 0) continue;
        ++sobran;
        EscribirInforme("ATN: No se utilizó el centroide Id: " + std::to_string(s.Id) + "  Ref.Cat.: " + s.RefCat +
                        "  X: " + FormatoNumero(s.X, 1, 3) + "  Y: " + FormatoNumero(s.Y, 1, 3));
    }
    if (sobran > 0)
        Informa(std::string(CRLF) + "ATN: Centroides de subparcela sin usar: " + std::to_string(sobran) + CRLF);
}

// The document is moved to `id` and the element copied into Elto, where it stays on success for
// the caller. Failure is logged with the id.
bool ExportacionPlantasGN::CompruebaCentroide(std::int32_t id, bool parcela) {
    std::string error;
    if (!doc_->IrAElto(id)) {
        Elto.Borra();
        Informa("ERR: No se pudo situar Id: " + std::to_string(id));
        return false;
    }
    Elto.CopiaDesde(doc_->LeeElto());
    if (Elto.Tipo() != 303)
        error = "ERR: Tipo inválido en Id: ";
    else if (parcela ? !EsEstiloParcelaGN(Elto.Centroide()) : !EsEstiloSubparcelaGN(Elto.Centroide()))
        error = "ERR: Centroide inválido en Id: ";
    else if (!SuperficieCalculada(Elto))
        error = "ERR: Superficie no calculada en Id: ";
    if (error.empty()) return true;
    Informa(error + std::to_string(id));
    return false;
}

// One drawing step whose system error is logged without stopping the steps that follow. The
// refusal of an empty label is silent.
template <class F>
void ExportacionPlantasGN::Paso(F&& f) {
    try {
        f();
    } catch (const ErrorSistema& e) {
        // An empty label writes no text; anything else is said.
        if (e.Numero() != BaseError + ErrorRotuloVacio) Informa(LineaErrorInforme(e));
    }
}

// Each value goes on its own line. Elto must hold the parcel centroid, since the street, number
// and surface come from it. The reference is at least 14 characters, so its halves are characters
// 0–6 and 7–13. Siglas are padded and then cut, so "C" gives "C ". The year keeps two figures:
// 2006 gives "06".
std::string ExportacionPlantasGN::LineasASC(const std::string& ref) {
    std::string siglas, nombre;
    BuscaEntidadLineal(Elto.Via(), siglas, nombre);
    const std::string duplicado = fxcc::TextoLinea(Elto.Duplicado());
    const std::vector<std::string> lineas = {
        N(CodDelegacion, 2),
        fxcc::TextoLinea(NomDelegacion),
        N(CodMunicipio, 3),
        fxcc::TextoLinea(NomMunicipio),
        N(Elto.Via(), 5),
        SubcadenaCaracteres(fxcc::TextoLinea(siglas) + "     ", 0, 2),
        SubcadenaCaracteres(fxcc::TextoLinea(nombre), 0, 25),
        N(Elto.Policia(), 4),
        duplicado.empty() ? " " : SubcadenaCaracteres(duplicado, 0, 1),
        ref.substr(0, 7),
        ref.substr(7, 7),
        "DR", "00000", "",
        "IZ", "00000", "",
        "FD", "00000", "",
        N(doc_->EscalaRef(), 4),
        N(FechaDia, 2) + "/" + N(FechaMes, 2) + "/" + N(FechaAño, 4).substr(2, 2),
        N(Elto.Superficie(), 7),
        "0000000", "0000000", "0000000",
        "00",
    };
    std::string t;
    for (const std::string& l : lineas) t += l + CRLF;
    return t;
}

// CompruebaCentroide loads the parcel centroid into Elto before the ".ASC" is built from it. The
// DXF is assembled in memory and written in one piece at the end.
void ExportacionPlantasGN::EscribePlantaGN(std::int32_t i, const std::string& carpeta) {
    const RegCentroideParcela& registro = CentroidesParcela[static_cast<std::size_t>(i)];
    const std::string ref = QuitaBlancos(registro.RefCat);
    if (!CompruebaCentroide(registro.Id, true)) return;

    const std::string asc = carpeta + ref + ".ASC";
    try {
        if (!EscribeArchivoSeguro(asc, Utf8AAnsi(LineasASC(ref)))) Informa("ERR: No se pudo escribir " + asc);
    } catch (const ErrorSistema& e) {
        Informa(LineaErrorInforme(e));
    }

    // Label scale taken from the reference scale: a scale of 500 gives a factor of 100.
    const double factor = doc_->EscalaRef() / 5;
    EscritorDXFFXCC w;
    w.Abre();
    Paso([&] {
        w.Toma(Elto, "PG-LP");
        w.EscribeContornoDXF("PG-LP");
    });
    Elto.Borra();
    // Other centroids sharing the reference add their contours on the same PG-LP layer; the
    // parcel's own index is skipped.
    for (const std::int32_t j : parcelasPorRef_[Mayusculas(ref)]) {
        if (j == i) continue;
        if (!CompruebaCentroide(CentroidesParcela[static_cast<std::size_t>(j)].Id, true)) continue;
        Paso([&] {
            w.Toma(Elto, "PG-LP");
            w.EscribeContornoDXF("PG-LP");
        });
        Elto.Borra();
    }
    Elto.Borra();
    bool subparcelas = false;
    const auto s = subparcelasPorRef_.find(registro.RefCat);
    if (s != subparcelasPorRef_.end()) {
        for (const std::int32_t k : s->second) {
            RegCentroideSubparcela& sub = CentroidesSubparcela[static_cast<std::size_t>(k)];
            if (sub.Id < 0 || !CompruebaCentroide(sub.Id, false)) continue;
            w.Toma(Elto, "PG-AA");
            Paso([&] { w.EscribeSuperficieDXF(factor, Elto.Superficie()); });
            Paso([&] { w.EscribeEtiquetaCentroideDXF(factor); });
            Paso([&] { w.EscribeContornoDXF("PG-LI"); });
            // Marking the subparcel used keeps it out of other parcels and out of the unused
            // count.
            sub.Id = -1;
            subparcelas = true;
        }
    }
    Elto.Borra();
    // Elto was cleared, so the centroid is reached again. Without subparcels, the parcel itself
    // gets a surface and a "?" label on PG-AA.
    if (!subparcelas && doc_->IrAElto(registro.Id)) {
        Paso([&] {
            Elto.CopiaDesde(doc_->LeeElto());
            Elto.Rotulo("?");
            w.Toma(Elto, "PG-AA");
            w.EscribeSuperficieDXF(factor, Elto.Superficie());
            w.EscribeEtiquetaCentroideDXF(factor);
        });
    }
    const std::string dxf = carpeta + ref + ".DXF";
    if (!EscribeArchivoSeguro(dxf, w.Cierra())) Informa("ERR: No se pudo escribir " + dxf);
    Elto.Borra();
}
