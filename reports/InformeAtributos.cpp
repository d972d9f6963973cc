// The attribute report's loader and driver, and its repeated-geometry and
// label-type reports.
#include "reports/InformeAtributos.h"

#include <cmath>
#include <new>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "exchange/csp/ColumnasCSP.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "reports/ArchivoRegistros.h"
#include "reports/RutinasInforme.h"
#include "reports/TextoInforme.h"

namespace {

using namespace texto_informe;

namespace C = columnas_csp;

// The short record's length: shorter lines are read padded with blanks.
constexpr std::size_t Columnas = C::Atributos.Ultima;

// Columns of a line in code-page bytes.
std::string Col(const std::string& l, ColumnasCSP c) { return CamposCSP(l, c); }
// Parsed by ValorColumnas, so a blank or non-numeric column reads as 0.
double Num(const std::string& l, ColumnasCSP c) { return ValorColumnas(Col(l, c)); }
// Whole numbers as the lists keep them: rounded half to even.
std::int32_t Largo(const std::string& l, ColumnasCSP c) { return static_cast<std::int32_t>(std::nearbyint(Num(l, c))); }
std::int16_t Corto(const std::string& l, ColumnasCSP c) { return static_cast<std::int16_t>(std::nearbyint(Num(l, c))); }

// Lets the window handle its pending events during the long loops below.
void Cede() { sistema().ProcesaEventos(); }

// The subparcel code: blanks stay blanks.
std::string CodigoRotulo(const std::string& l) {
    const std::string c = Col(l, C::CodigoSubparcela);
    // A blank code is returned as its raw bytes; any other goes through UTF-8, has its letters
    // coded by CodificaLetras, and comes back to the code page.
    return defGeneral::QuitaBlancos(c).empty() ? c : Utf8AAnsi(CodificaLetras(Utf(c)));
}

// The graphic file an export of centroids came from: its header's path
// (the first line, "00" and the path), or words saying so when it has none.
std::string OrigenExportado(const std::string& ruta) {
    std::vector<std::uint8_t> bytes;
    // Only the first 256 bytes are read; the header must be on the first line.
    if (archivos().Lee(ruta, bytes, 256)) {
        const std::string inicio(bytes.begin(), bytes.end());
        const std::string linea = inicio.substr(0, inicio.find_first_of("\r\n"));
        // Needs at least one byte after "00": "00 plano.slv" gives "plano.slv" once trimmed, while
        // "00" alone or a path of only blanks gives the fallback words.
        if (linea.size() > 2 && linea.compare(0, 2, "00") == 0) {
            const std::string origen = defGeneral::QuitaBlancos(Utf(linea.substr(2)));
            if (!origen.empty()) return origen;
        }
    }
    return "(el archivo gráfico abierto)";
}

// The run's messages by the error's number.
void AvisaError(std::int32_t numero, const std::string& descripcion) {
    // Only error BaseError + 58999 is reported as an import error with an exclamation; every other
    // number goes through TextoErrorInforme as a critical message.
    if (numero == BaseError + 58999)
        avisos().Mensaje("Error: " + descripcion + " (Importar de Atributos)", vbExclamation, TituloPrograma);
    else
        avisos().Mensaje(TextoErrorInforme(numero, descripcion) + " (Informe de Atributos)", vbCritical,
                         TituloPrograma);
}

}  // namespace

void LanzaFueraIntervalo() { throw ErrorSistema(NumeroFueraIntervalo, "Subíndice fuera del intervalo"); }

// Keeps the field's width: a 4-blank field with "AB" becomes "AB  ", with "ABCDEF" becomes "ABCD";
// an empty field stays empty.
void FijaTexto(std::string& campo, const std::string& texto) {
    const std::size_t n = campo.size();
    campo = texto;
    campo.resize(n, ' ');
}

// Takes leading blanks, a sign, digits and one fraction, and needs at least one digit. Only that
// span reaches strtod: "  12.5xy" gives 12.5, " -.5" gives −0.5, "  -" gives 0, and "1e3" gives 1,
// since the exponent is never scanned.
double ValorColumnas(const std::string& texto) {
    std::size_t i = 0;
    while (i < texto.size() && texto[i] == ' ') ++i;
    const std::size_t inicio = i;
    if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) ++i;
    bool cifras = false;
    while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9') ++i, cifras = true;
    if (i < texto.size() && texto[i] == '.') {
        ++i;
        while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9') ++i, cifras = true;
    }
    if (!cifras) return 0;
    return std::strtod(texto.substr(inicio, i - inicio).c_str(), nullptr);
}

// ---- The driver ---------------------------------------------------------------

void InformeAtributosIA::InformeAtributos(const std::string& ruta, bool exportado) {
    // Declared outside the try so each catch can close it.
    ArchivoRegistros archivo;
    try {
        salida_->Espera(true);
        if (exportado)
            salida_->AgregaTexto("Centroides de superficies del archivo gráfico (.slv): " + OrigenExportado(ruta) +
                                     CRLF + CRLF,
                                 true);
        else
            salida_->AgregaTexto("Archivo de centroides de superficies (.csp): " + ruta + CRLF + CRLF, true);
        salida_->AgregaTexto("Leyendo centroides..." + CRLF, true);
        Cede();
        std::int16_t tipo = 0;
        std::int32_t longitud = AnalizaRegistros(ruta, tipo);
        // A length of 0 (variable kinds, missing or empty file) becomes the short record's length,
        // so records are read as lines padded to Columnas.
        if (longitud == 0) longitud = static_cast<std::int32_t>(Columnas);
        // Checked after the analysis; a missing file throws 53 here and is reported by the catch
        // below.
        if (!archivos().Estado(ruta).Existe()) throw ErrorSistema(53, "No se encontró el archivo");
        double L = static_cast<double>(archivos().Tamaño(ruta));
        // An empty file ends the run after the heading lines, with no counts or checks.
        if (L == 0) {
            salida_->OcultaBarra();
            salida_->Espera(false);
            return;
        }
        // The bar's maximum: 1000 bytes give floor(1000/128)·252 = 1764 and a maximum of 13 + 2 =
        // 15; 1280 bytes, a multiple of 128, give 10 + 2 = 12. Under 128 bytes L falls to 0, then
        // 1, so the maximum is 2.
        if (std::fmod(L, 128) != 0) L = std::floor(L / 128) * 252;
        if (L == 0) L = 1;
        const double maximo = std::floor(L / 128) + 2;
        salida_->AvanzaBarra(0, 0, maximo);
        // Events are processed every `paso` records: a maximum of 15 gives round(0.3) = 0, raised
        // to 1.
        std::int32_t paso = static_cast<std::int32_t>(std::nearbyint(maximo / 50));
        if (paso == 0) paso = 1;
        Cede();
        AbreArchivoRegistros(ruta, tipo, longitud, static_cast<std::int32_t>(Columnas), archivo);
        Contador = 0;
        RusticaClasica = false;
        // The first pass reads until it finds class 11, which selects classic rustic; the classic
        // code must be known before the second pass classifies.
        PrimeraPasada(archivo, tipo, longitud, maximo, paso, exportado);
        if (RusticaClasica) {
            salida_->Espera(false);
            std::string respuesta;
            // Cancelling leaves the construction code empty; Clasifica compares it, trimmed, with
            // each class-11 code column.
            if (!avisos().Entrada("Introduzca código de centroide para subparcelas" + CRLF +
                                      " de construcción en Parcelarios de Rústica (Cent. Clásico):",
                                  "CENTROIDE DE SUBPARCELA CONSTRUCCION", "636", respuesta))
                respuesta.clear();
            CodigoConstruccion = respuesta;
        }
        salida_->Espera(true);
        salida_->AgregaTexto("Cargando centroides..." + CRLF, true);
        Cede();
        SegundaPasada(archivo, tipo, longitud, maximo, paso);
        archivo.Cierra();
        salida_->OcultaBarra();
        Cede();

        // Indices match cuentas_ as Clasifica fills it; only labels 4 and 5 change with
        // RusticaClasica.
        const char* nombres[] = {"** Tipo rótulos:", "** Polígonos en rústica:", "** Parcelas en rústica:",
                                 "** Subparcelas en rústica:",
                                 RusticaClasica ? "** Parcelas en diseminado:" : "** Parcelas en estilo Libre:",
                                 RusticaClasica ? "** Subparcelas en diseminado:" : "** Subparcelas en estilo Libre:",
                                 "** Manzanas en urbana:", "** Parcelas en urbana:", "** Subparcelas en urbana:"};
        salida_->AgregaTexto("Centroides encontrados de:" + CRLF, false);
        // The last count line gets an extra line break to close the block.
        for (int k = 0; k < 9; ++k)
            salida_->AgregaTexto(nombres[k] + Ent(cuentas_[k]) + CRLF + (k == 8 ? CRLF : ""), k == 8);

        // The geometry check runs first because Detalle looks up entries in the kind lists freed
        // after their own checks.
        if (!Centroides.Vacia()) Comprobacion(&InformeAtributosIA::InformeGeometriaRepetida);
        if (!Rotulos.Vacia()) {
            // Centroides is freed last because CompruebaCentroideRotulo still looks up label
            // centroids in it.
            Comprobacion(&InformeAtributosIA::InformeCentroidesRotulo);
            Rotulos.Libera();
        }
        if (!PoligonosRus.Vacia() || !ParcelasRus.Vacia() || !SubparcelasRus.Vacia()) {
            Comprobacion(&InformeAtributosIA::InformeRustica);
            SubparcelasRus.Libera();
            ParcelasRus.Libera();
            PoligonosRus.Libera();
        }
        // Not run through Comprobacion because it takes an argument, but framed the same way
        // between IniciaLineas and VuelcaLineas.
        if (!ParcelasDis.Vacia()) {
            IniciaLineas();
            InformeDiseminado(RusticaClasica);
            VuelcaLineas();
            ParcelasDis.Libera();
        }
        if (!Manzanas.Vacia() || !ParcelasUrb.Vacia() || !SubparcelasUrb.Vacia()) {
            Comprobacion(&InformeAtributosIA::InformeUrbana);
            SubparcelasUrb.Libera();
            ParcelasUrb.Libera();
            Manzanas.Libera();
        }
        Centroides.Libera();
        LineasInforme.Libera();
        salida_->OcultaBarra();
        salida_->Espera(false);
    } catch (const ErrorSistema& e) {
        // Any ErrorSistema from the steps, the subscript error included, ends the run here with
        // the file closed and the bar hidden.
        AvisaError(e.Numero(), e.Descripcion());
        archivo.Cierra();
        salida_->OcultaBarra();
        salida_->Espera(false);
    } catch (const std::bad_alloc&) {
        // An allocation failure is shown as error 7.
        AvisaError(7, "Memoria insuficiente");
        archivo.Cierra();
        salida_->OcultaBarra();
        salida_->Espera(false);
    }
}

void InformeAtributosIA::IniciaLineas() { LineasInforme.Inicia(); }

void InformeAtributosIA::VuelcaLineas() {
    // Each collected line goes to the window in order, from index 0 to Ultimo.
    for (std::int32_t i = 0; i <= LineasInforme.Ultimo(); ++i) salida_->AgregaTexto(LineasInforme[i], false);
    salida_->AgregaTexto("", true);
    salida_->OcultaBarra();
    Cede();
}

// Each check collects its lines first; they reach the window together only when it returns.
void InformeAtributosIA::Comprobacion(void (InformeAtributosIA::*comprobacion)()) {
    IniciaLineas();
    (this->*comprobacion)();
    VuelcaLineas();
}

void InformeAtributosIA::PrimeraPasada(ArchivoRegistros& a, std::int16_t tipo, std::int32_t longitud, double maximo,
                                       std::int32_t paso, bool exportado) {
    std::string registro;
    while (LeeRegistro(tipo, longitud, static_cast<std::int32_t>(Columnas), a, registro) != 0) {
        ++Contador;
        salida_->AvanzaBarra(Contador, 0, 0);
        if (std::fmod(Contador, paso) == 0) Cede();
        std::string l = Utf8AAnsi(registro);
        if (l.size() < Columnas) l.resize(Columnas, ' ');
        const std::int32_t clase = Largo(l, C::Clase);
        // A non-blank line of class 0 is a header; a blank line also reads as class 0 but is
        // skipped.
        if (!defGeneral::QuitaBlancos(l).empty() && clase == 0) {
            // An export's source was named on the first line already.
            if (!exportado)
                salida_->AgregaTexto("desde el archivo gráfico (.slv): " + Utf(Col(l, C::Origen)) + CRLF + CRLF, true);
        } else if (clase == 11) {
            RusticaClasica = true;
            // Stops at the first class 11: the rest of the file is not needed to decide.
            break;
        }
    }
    // Rewinds so the second pass reads from the first record; its result is not checked.
    a.Posiciona(0);
    salida_->AvanzaBarra(maximo, 0, 0);
    Cede();
}

void InformeAtributosIA::SegundaPasada(ArchivoRegistros& a, std::int16_t tipo, std::int32_t longitud, double maximo,
                                       std::int32_t paso) {
    // Centroides is not emptied here: only a header line in the file does that.
    Rotulos.MarcaVacia();
    PoligonosRus.MarcaVacia();
    ParcelasRus.MarcaVacia();
    SubparcelasRus.MarcaVacia();
    ParcelasDis.MarcaVacia();
    Manzanas.MarcaVacia();
    ParcelasUrb.MarcaVacia();
    SubparcelasUrb.MarcaVacia();
    // The counts start again from zero for the classifying pass.
    std::fill(std::begin(cuentas_), std::end(cuentas_), 0);
    salida_->AvanzaBarra(0, 0, maximo);
    Cede();
    std::string registro;
    while (LeeRegistro(tipo, longitud, static_cast<std::int32_t>(Columnas), a, registro) != 0) {
        ++Contador;
        salida_->AvanzaBarra(Contador, 0, 0);
        if (std::fmod(Contador, paso) == 0) Cede();
        std::string l = Utf8AAnsi(registro);
        if (l.size() < Columnas) l.resize(Columnas, ' ');
        Clasifica(l);
    }
}

namespace {

// A kind list's new entry: the list emptied first when this run has not
// used it yet.
template <class T>
T& Agrega(ListaInforme<T>& l) {
    // A list whose Ultimo is below 0 is initialized before its first entry, so entries from an
    // earlier run are not kept.
    if (l.Ultimo() < 0) l.Inicia();
    l.Amplia();
    return l.Nueva();
}

}  // namespace

void InformeAtributosIA::Clasifica(const std::string& l) {
    const std::int32_t clase = Largo(l, C::Clase);
    // The record number is the key BuscaRegistro later uses to join a centroid with its kind
    // entry.
    const double n = Contador;
    const double spf = Num(l, C::Superficie);
    const std::string estilo = Col(l, C::Estilo);
    // For classes 50 to 53 the style letter chooses rustic (R), urban (U) or, for anything else,
    // disseminated.
    const bool R = estilo == "R", U = estilo == "U";
    std::int16_t tipo = 0;  // the Tipo in Centroides; 0: the line enters no list
    // Where the attributes start: their first column, or the one after the
    // style letter of the kinds 50 to 53.
    constexpr std::size_t Primera = C::Atributos.Primera, TrasEstilo = C::Estilo.Ultima + 1;

    // Classes 50 to 53 (muc) take the reference sector, Delegacion and Municipio, with EntMenor
    // −999 and ZonaCon −99. The negative EntMenor is what makes Detalle print the Sector form.
    auto rustica = [&](auto& e, bool muc) {
        e.NumRegistro = n;
        if (muc) {
            FijaTexto(e.Sector, Col(l, C::SectorReferencia));
            e.EntMenor = -999;
            e.ZonaCon = -99;
            e.Delegacion = Corto(l, C::Delegacion);
            e.Municipio = Corto(l, C::Municipio);
        } else {
            FijaTexto(e.Sector, Col(l, C::Sector));
            e.EntMenor = Corto(l, C::EntMenor);
            e.ZonaCon = Corto(l, C::ZonaCon);
        }
        e.Poligono = Corto(l, C::Poligono);
    };
    auto urbana = [&](auto& e) {
        e.NumRegistro = n;
        e.Superficie = spf;
        e.Manzana = Largo(l, C::Manzana);
        FijaTexto(e.Parcela, Col(l, C::ParcelaUrbana));
        FijaTexto(e.Plano, Col(l, C::Plano));
    };
    auto portal = [&](auto& e, std::size_t c) {
        // The portal's columns (via, number, duplicate) start at column c.
        const C::Portal p = C::PortalDesde(c);
        e.Via = Largo(l, p.Via);
        e.Policia = Corto(l, p.Policia);
        FijaTexto(e.Duplicado, Col(l, p.Duplicado));
    };
    // Class 1 entries keep a label from column `rotulo` and count in slot 5; class 0 entries keep
    // a portal and count in slot 4.
    auto diseminada = [&](std::int16_t claseDis, std::size_t rotulo) {
        RegParcelaDis& e = Agrega(ParcelasDis);
        e.NumRegistro = n;
        e.Superficie = spf;
        FijaTexto(e.Referencia, Col(l, C::Referencia));
        e.Clase = claseDis;
        if (claseDis == 1) FijaTexto(e.Rotulo, Col(l, C::RotuloDesde(rotulo)));
        else portal(e, rotulo);
        ++cuentas_[claseDis == 1 ? 5 : 4];
    };
    auto subRustica = [&](bool muc) {
        RegSubparcelaRus& e = Agrega(SubparcelasRus);
        rustica(e, muc);
        e.Parcela = Largo(l, C::ParcelaRustica);
        e.Superficie = spf;
        FijaTexto(e.CodigoRotulo, CodigoRotulo(l));
        // For muc, class 51 marks a construction. Otherwise Abstracta is the Estilo column's
        // value, a label is kept only when it is 1, and construction means the code equals
        // CodigoConstruccion once both are trimmed.
        if (muc) {
            FijaTexto(e.Rotulo, Col(l, C::RotuloDesde(TrasEstilo)));
            e.Construccion = clase == 51 ? 1 : 0;
        } else {
            e.Abstracta = Corto(l, C::Estilo);
            if (Num(l, C::Estilo) == 1) FijaTexto(e.Rotulo, Col(l, C::RotuloDesde(TrasEstilo)));
            e.Construccion =
                defGeneral::QuitaBlancos(Col(l, C::Codigo)) == defGeneral::QuitaBlancos(Utf8AAnsi(CodigoConstruccion));
        }
        ++cuentas_[3];
        tipo = 11;
    };
    auto parRustica = [&](bool muc) {
        RegParcelaRus& e = Agrega(ParcelasRus);
        rustica(e, muc);
        e.Parcela = Largo(l, C::ParcelaRustica);
        e.Superficie = spf;
        ++cuentas_[2];
        tipo = 12;
    };
    auto polRustica = [&](bool muc) {
        RegPoligonoRus& e = Agrega(PoligonosRus);
        rustica(e, muc);
        e.Marca = 0;
        e.Superficie = spf;
        ++cuentas_[1];
        tipo = 13;
    };
    auto subUrbana = [&](std::size_t rotulo) {
        RegSubparcelaUrb& e = Agrega(SubparcelasUrb);
        urbana(e);
        FijaTexto(e.Rotulo, Col(l, C::RotuloDesde(rotulo)));
        ++cuentas_[8];
        tipo = 21;
    };
    auto parUrbana = [&](std::size_t c) {
        RegParcelaUrb& e = Agrega(ParcelasUrb);
        urbana(e);
        portal(e, c);
        ++cuentas_[7];
        tipo = 22;
    };
    auto manzana = [&] {
        RegManzana& e = Agrega(Manzanas);
        e.NumRegistro = n;
        e.Superficie = spf;
        e.Marca = 0;
        e.Manzana = Largo(l, C::Manzana);
        FijaTexto(e.Plano, Col(l, C::Plano));
        ++cuentas_[6];
        tipo = 23;
    };

    switch (clase) {
    case 0:
        // A header only empties Centroides and adds nothing; a blank line is skipped too.
        if (!defGeneral::QuitaBlancos(l).empty()) Centroides.Inicia();
        return;
    case 5: {
        RegRotulo& e = Agrega(Rotulos);
        e.NumRegistro = n;
        FijaTexto(e.Rotulo, Col(l, C::Atributos));
        ++cuentas_[0];
        tipo = 5;
        break;
    }
    case 11: subRustica(false); break;
    case 12: parRustica(false); break;
    case 13: polRustica(false); break;
    case 21: subUrbana(Primera); break;
    case 22: parUrbana(Primera); break;
    case 23: manzana(); break;
    case 31: diseminada(1, Primera); tipo = 32; break;
    case 32: diseminada(0, Primera); tipo = 32; break;
    case 50: case 51:
        if (R) subRustica(true);
        else if (U) subUrbana(TrasEstilo);
        else {
            diseminada(1, TrasEstilo);
            tipo = 31;
        }
        break;
    case 52:
        if (R) parRustica(true);
        else if (U) parUrbana(TrasEstilo);
        else {
            diseminada(0, TrasEstilo);
            tipo = 32;
        }
        break;
    case 53:
        if (R) polRustica(true);
        else if (U) manzana();
        else tipo = 23;
        break;
    default:
        // Classes not listed add nothing, but the record number was already taken from Contador.
        return;  // ignored, still counted as read
    }
    // Centroides is emptied only by a header line: a centroid line before any
    // header finds no storage and raises the subscript error.
    Centroides.Amplia();
    RegCentroide& c = Centroides.Nueva();
    // Tipo tells Detalle which list to search for this record number.
    c.Tipo = tipo;
    c.NumRegistro = n;
    c.X = Num(l, C::X);
    c.Y = Num(l, C::Y);
    FijaTexto(c.Codigo, Col(l, C::Codigo));
}

// ---- Repeated geometry and label-type centroids ----------------------------------

std::string InformeAtributosIA::Detalle(const RegCentroide& c) const {
    // The record number that BuscaRegistro looks for in the list chosen by Tipo; an entry not
    // found gives an empty detail.
    const double K = c.NumRegistro;
    auto zonaOSector = [](const auto& e) {
        // Only an entry with a non-blank Sector and a negative EntMenor, as muc lines set, is
        // shown by Sector; all others by entity and zone.
        if (e.Sector != " " && e.EntMenor < 0) return " Sector: " + Utf(e.Sector) + " Polígono: " + Ent(e.Poligono);
        return " Entidad Menor: " + Ent(e.EntMenor) + " Zona Concentrada: " + Ent(e.ZonaCon) +
               " Polígono: " + Ent(e.Poligono);
    };
    std::int32_t i;
    switch (c.Tipo) {
    case 5:
        if ((i = BuscaRegistro(Rotulos, K)) < 0) return {};
        return " Rótulo: " + Utf(Rotulos[i].Rotulo);
    case 11:
        if ((i = BuscaRegistro(SubparcelasRus, K)) < 0) return {};
        return zonaOSector(SubparcelasRus[i]) + " Parcela: " + Ent(SubparcelasRus[i].Parcela) + " Subparcela:" +
               Utf(SubparcelasRus[i].CodigoRotulo);
    case 12:
        if ((i = BuscaRegistro(ParcelasRus, K)) < 0) return {};
        return zonaOSector(ParcelasRus[i]) + " Parcela: " + Ent(ParcelasRus[i].Parcela);
    case 13:
        if ((i = BuscaRegistro(PoligonosRus, K)) < 0) return {};
        return zonaOSector(PoligonosRus[i]);
    case 21:
        if ((i = BuscaRegistro(SubparcelasUrb, K)) < 0) return {};
        return " Manzana: " + Ent(SubparcelasUrb[i].Manzana) + " Parcela: " + Utf(SubparcelasUrb[i].Parcela) +
               " Plano: " + Utf(SubparcelasUrb[i].Plano) + " Subparcela: " + Utf(SubparcelasUrb[i].Rotulo);
    case 22:
        if ((i = BuscaRegistro(ParcelasUrb, K)) < 0) return {};
        return " Manzana: " + Ent(ParcelasUrb[i].Manzana) + " Parcela: " + Utf(ParcelasUrb[i].Parcela) +
               " Plano: " + Utf(ParcelasUrb[i].Plano);
    case 23:
        if ((i = BuscaRegistro(Manzanas, K)) < 0) return {};
        return " Manzana: " + Ent(Manzanas[i].Manzana) + " Plano: " + Utf(Manzanas[i].Plano);
    case 31: case 32: {
        if ((i = BuscaRegistro(ParcelasDis, K)) < 0) return {};
        const RegParcelaDis& e = ParcelasDis[i];
        // The attribute is shown only for class-1 entries, which are the ones holding a label.
        return " Referencia: " + Utf(e.Referencia) + (e.Clase == 1 ? " Atributo: " + Utf(e.Rotulo) : "");
    }
    default:
        return {};
    }
}

void InformeAtributosIA::InformeGeometriaRepetida() {
    salida_->AgregaTexto("Comparando geometría repetida entre centroides..." + CRLF, true);
    const std::int32_t ultimo = Centroides.Ultimo();
    // The maximum is the entry count plus one, since Ultimo is the last index.
    salida_->AvanzaBarra(0, 0, static_cast<double>(ultimo) + 2);
    LineasInforme.Amplia();
    LineasInforme.Nueva() = CRLF + ">>> INFORME DE GEOMETRIA REPETIDA ENTRE CENTROIDES <<<" + CRLF;
    // How many entries hold each position: a centroid is reported when one
    // of them comes after it, as comparing it with every later one would.
    restantes_.clear();
    // First pass counts the centroids at each position; the second decrements as it goes. With
    // three centroids at one position, the first two are reported and the third, with no later
    // twin, is not.
    for (std::int32_t i = 0; i <= ultimo; ++i) ++restantes_[PosicionCentroide(Centroides[i].X, Centroides[i].Y)];
    double contador = 0;
    for (std::int32_t i = 0; i <= ultimo; ++i) {
        ++contador;
        const RegCentroide& c = Centroides[i];
        if (--restantes_[PosicionCentroide(c.X, c.Y)] > 0) {
            LineasInforme.Amplia();
            LineasInforme.Nueva() = " AVISO: Coordenadas repetidas. X:" + Coord(c.X) + " Y:" + Coord(c.Y) +
                                    " Código:" + Utf(defGeneral::QuitaBlancos(c.Codigo)) + CRLF + Detalle(c) + CRLF;
        }
        salida_->AvanzaBarra(contador, 0, 0);
    }
    // Emptied so the map holds nothing between runs.
    restantes_.clear();
    LineasInforme.Amplia();
    LineasInforme.Nueva() = std::string(51, '>') + CRLF + CRLF;
}

void InformeAtributosIA::InformeCentroidesRotulo() {
    salida_->AgregaTexto("Comprobando atributos en centroides de tipo rótulo..." + CRLF, true);
    const std::int32_t ultimo = Rotulos.Ultimo();
    salida_->AvanzaBarra(0, 0, static_cast<double>(ultimo) + 2);
    LineasInforme.Amplia();
    LineasInforme.Nueva() = CRLF + ">>> INFORME DE CENTROIDES DE TIPO ROTULO <<<" + CRLF;
    double contador = 0;
    for (std::int32_t i = 0; i <= ultimo; ++i) {
        ++contador;
        // Each label entry is checked on its own; only blank labels add a line.
        CompruebaCentroideRotulo(i);
        salida_->AvanzaBarra(contador, 0, 0);
    }
    LineasInforme.Amplia();
    LineasInforme.Nueva() = std::string(51, '>') + CRLF + CRLF;
}

void InformeAtributosIA::CompruebaCentroideRotulo(std::int32_t i) {
    const RegRotulo& r = Rotulos[i];
    // A label with text is fine and adds nothing.
    if (!defGeneral::QuitaBlancos(r.Rotulo).empty()) return;
    const std::int32_t c = BuscaRegistro(Centroides, r.NumRegistro);
    // A label entry with no matching centroid adds nothing.
    if (c < 0) return;
    LineasInforme.Amplia();
    LineasInforme.Nueva() = " ERROR: Centroide sin rótulo.  Coor.X:" + Coord(Centroides[c].X) +
                            " Coor.Y:" + Coord(Centroides[c].Y) + CRLF;
}
