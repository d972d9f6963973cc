// The CU-1 sheet's surface block, in the right-hand column under the header
// band: the block of the parcel's kind, the floor and the municipality's
// table mode, every text right-aligned at (X0 - a, Y0 - b) with X0 = P7.x and
// Y0 = P4.y; a list longer than the sheet's rows leaves a note and goes to
// the attached sheet.
#include <algorithm>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/plumas/clPlot.h"
#include "sketch/HojaCroquis.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/defCroquis.h"

using defGeneral::FormatoNumero;
using defGeneral::QuitaBlancos;

namespace {

// Uses a floor record holds.
constexpr std::int16_t MaxUsos = 48;
// Error code thrown by Usos when a floor claims more uses than a record holds.
constexpr std::int32_t ErrorSubindice = 9;
// The use id of an uncovered surface.
constexpr std::int16_t Descubierto = 5001;

}  // namespace

// MetrosCuadrados and Hectareas share one surface: Hectareas multiplies by 0.0001 first, so 12345
// m² is formatted as 1.2345.
std::string HojaCroquis::MetrosCuadrados(double superficie) { return FormatoNumero(superficie, 1, 0) + " m²"; }

std::string HojaCroquis::Hectareas(double superficie) { return FormatoNumero(superficie * 0.0001, 1, 4) + " Ha."; }

// A centroid counts as a cultivation when its label, with blanks removed, passes EsCodigoCorto.
// The same test filters the CULTIVOS list of the attached sheet.
bool HojaCroquis::EsCultivo(const DatCENT& c) {
    std::string rotulo = QuitaBlancos(c.Rotulo);
    return defGeneral::EsCodigoCorto(rotulo);
}

// Sets modo_, centroides_, desde_ and hasta_, which the attached sheet reads later, so this must
// run before HojaAdjunta. Even in mode 0, where nothing is printed here, the range is still set.
void HojaCroquis::Superficies(const DatMUN& mun) {
    modo_ = mun.ModoTablasSuperficie;
    // The floor's run in the parcel's centroid list, cut at the list's end.
    centroides_ = &parcela_.CentroidesCargados();
    const std::int32_t ultimo =
        std::min<std::int32_t>(parcela_.UltimoCentroide(), static_cast<std::int32_t>(centroides_->size()) - 1);
    const std::int32_t f = planta_.PrimerCentroide, n = planta_.NumCentroides;
    // An empty run is marked by hasta_ = -1 below desde_ = 0. With first centroid 10, count 5 and
    // last loaded 12, the run is 10..12. The sum is done in 64 bits so a huge count cannot
    // overflow before the cut.
    desde_ = 0, hasta_ = -1;
    if (n >= 1 && f >= 0 && ultimo >= f) desde_ = f, hasta_ = static_cast<std::int32_t>(std::min<std::int64_t>(
                                                           static_cast<std::int64_t>(f) + n - 1, ultimo));
    if (modo_ == 0) return;
    plot_->FijaFuenteTextoNumero(fuente_);
    // Rústica picks only by floor code. Urbana picks by floor code first, then by the
    // municipality's table mode (3, 4, else G).
    if (g_.d.Normas == NormasRustica) {
        if (codigo_ == "GN") BloqueA();
        else if (codigo_ == "SU") BloqueB();
        else BloqueC();
    } else if (codigo_ == "GN") {
        BloqueD();
    } else if (codigo_ == "SU") {
        BloqueB();
    } else if (modo_ == 3) {
        BloqueE();
    } else if (modo_ == 4) {
        BloqueF();
    } else {
        BloqueG();
    }
}

// Every text of the block is right-aligned, a mm left of P7.x and r mm below P4.y.
void HojaCroquis::TextoSuperficie(const std::string& texto, double a, double r) {
    Texto(texto, g_.P[7].X - a, g_.P[4].Y - r, 2.4, 0.8, 0, 3);
}

void HojaCroquis::Parcela(double a, double b) {
    TextoSuperficie("SUPERFICIE PARCELA:", a, 10);
    TextoSuperficie(MetrosCuadrados(g_.d.SpfParcela), b, 10);
}

// Records which list the attached sheet will print; HojaAdjunta picks its columns and filters from
// this name.
void HojaCroquis::Adjunta(const char* lista, const char* nota, double a, double b) {
    listaAdjunta_ = lista;
    TextoSuperficie(nota, a, b);
}

void HojaCroquis::BloqueA() {
    TextoSuperficie("SUPERFICIE PARCELA:", 30, 10);
    TextoSuperficie(Hectareas(g_.d.SpfParcela), 20, 16);
    TextoSuperficie(MetrosCuadrados(g_.d.SpfParcela), 45, 16);
    if (hasta_ < desde_) return;
    TextoSuperficie("SUPERFICIE SUBPARCELAS:", 30, 24);
    // The overflow test uses the floor's NumCentroides, not the run cut at the list's end.
    if (g_.d.LineasHoja < planta_.NumCentroides) return Adjunta("SUBPARCELAS", "(Subparcelas en hoja adjunta)", 30, 30);
    double r = 30;
    for (std::int32_t i = desde_; i <= hasta_; ++i, r += 4) {
        const DatCENT& c = (*centroides_)[static_cast<std::size_t>(i)];
        TextoSuperficie(QuitaBlancos(c.Rotulo), 70, r);
        TextoSuperficie(MetrosCuadrados(c.Superficie), 45, r);
        TextoSuperficie(Hectareas(c.Superficie), 20, r);
    }
}

void HojaCroquis::BloqueB() {
    Parcela(30, 7);
    if (hasta_ < desde_) return;
    TextoSuperficie("SUPERFICIE CALIFICACIONES:", 30, 24);
    if (g_.d.LineasHoja < planta_.NumCentroides)
        return Adjunta("CALIFICACIONES", "(Calificaciones en hoja adjunta)", 30, 30);
    double r = 30;
    for (std::int32_t i = desde_; i <= hasta_; ++i, r += 4) {
        const DatCENT& c = (*centroides_)[static_cast<std::size_t>(i)];
        TextoSuperficie(QuitaBlancos(c.Rotulo), 30, r);
        TextoSuperficie(MetrosCuadrados(c.Superficie), 7, r);
    }
}

// Returns the row after the last use plus 4. With no uses that is 22. With three uses the rows are
// 28, 32 and 36, the loop leaves r at 40, and 44 is returned.
double HojaCroquis::Usos() {
    Parcela(25, 5);
    double r = 18;
    // A record holds 48 uses: a count beyond them reads nothing.
    if (planta_.NumUsos > MaxUsos) throw ErrorSistema(ErrorSubindice, "Subíndice fuera del intervalo");
    if (planta_.NumUsos > 0) {
        TextoSuperficie("SUPERFICIE SEGUN USO:", 25, 22);
        r = 28;
        for (std::int16_t k = 0; k < planta_.NumUsos; ++k, r += 4) {
            const auto i = static_cast<std::size_t>(k);
            TextoSuperficie(defCroquis::NombreClaseUso(planta_.IdUso[i]) + ":", 25, r);
            TextoSuperficie(MetrosCuadrados(planta_.SpfUso[i]), 5, r);
        }
    }
    return r + 4;
}

// A floor drawn for N ≥ 2 storeys shows N times the surface: N = 3 and 120 m² print 360 m².
void HojaCroquis::TotalPlanta(const std::string& unaPlanta, double superficie, double r) {
    const std::int16_t N = planta_.NumSimboliza;
    if (N >= 2) {
        TextoSuperficie("SPF. TOTAL (x" + FormatoNumero(N, 1, 0) + ") PLANTAS " + nombre_ + ":", 25, r);
        TextoSuperficie(MetrosCuadrados(N * superficie), 5, r);
    } else {
        TextoSuperficie(unaPlanta + nombre_ + ":", 25, r);
        TextoSuperficie(MetrosCuadrados(superficie), 5, r);
    }
}

void HojaCroquis::BloqueC() {
    const double r = Usos();
    if (planta_.SpfPlanta > 0) TotalPlanta("SUPERFICIE TOTAL PLANTA ", planta_.SpfPlanta, r);
}

// Urbana "GN": the first six rows are fixed, with the built-surface heading inserted before the
// fourth. Cultivations are then totalled over the floor's run. Their rows go to the attached sheet
// when there are more than LineasHoja - 7 of them (13 for 20 lines) or when the photo is printed.
void HojaCroquis::BloqueD() {
    struct Fila {
        const char* texto;
        double b;
        double valor;
    };
    const DescParcela& d = g_.d;
    TextoSuperficie("SUPERFICIE PARCELA:", 30, 10);
    const Fila filas[] = {{"Cubierta:", 16, d.SpfCubierta},   {"Descubierta:", 20, d.SpfDescubierta},
                          {"Solar:", 26, d.SpfParcela},       {"Sobre Rasante:", 40, d.SpfSobre},
                          {"Bajo Rasante:", 44, d.SpfBajo},   {"Total:", 50, d.SpfConstruida}};
    for (int i = 0; i < 6; ++i) {
        if (i == 3) TextoSuperficie("SUPERFICIE CONSTRUIDA:", 30, 34);
        TextoSuperficie(filas[i].texto, 55, filas[i].b);
        TextoSuperficie(MetrosCuadrados(filas[i].valor), 20, filas[i].b);
    }
    std::int32_t k = 0;
    double S = 0;
    for (std::int32_t i = desde_; i <= hasta_; ++i) {
        const DatCENT& c = (*centroides_)[static_cast<std::size_t>(i)];
        if (EsCultivo(c)) ++k, S += c.Superficie;
    }
    if (k < 1) return;
    TextoSuperficie("SUPERFICIE CULTIVOS:", 30, 58);
    TextoSuperficie("Total:", 70, 64);
    TextoSuperficie(Hectareas(S), 20, 64);
    TextoSuperficie(MetrosCuadrados(S), 45, 64);
    if (k > d.LineasHoja - 7 || fotoImpresa_) return Adjunta("CULTIVOS", "(Cultivos en hoja adjunta)", 30, 70);
    double r = 70;
    for (std::int32_t i = desde_; i <= hasta_; ++i) {
        const DatCENT& c = (*centroides_)[static_cast<std::size_t>(i)];
        if (!EsCultivo(c)) continue;
        TextoSuperficie(QuitaBlancos(c.Rotulo), 70, r);
        TextoSuperficie(MetrosCuadrados(c.Superficie), 45, r);
        TextoSuperficie(Hectareas(c.Superficie), 20, r);
        r += 4;
    }
}

// Shared by BloqueE, over the whole run, and BloqueF, over the prepared list. Uncovered centroids
// are skipped in the rows. Returns the row 6 below the floor total; when the list goes to the
// attached sheet, the total sits at 31.
double HojaCroquis::Construida(const std::vector<DatCENT>& lista, std::int32_t desde, std::int32_t hasta,
                               std::int32_t n) {
    TextoSuperficie("SUPERFICIE CONSTRUIDA:", 25, 20);
    double r = 25;
    // The limit counts every centroid of the list, the uncovered ones too.
    if (g_.d.LineasHoja >= n) {
        for (std::int32_t i = desde; i <= hasta; ++i) {
            const DatCENT& c = lista[static_cast<std::size_t>(i)];
            if (c.IdUso == Descubierto) continue;
            TextoSuperficie(QuitaBlancos(c.Rotulo), 25, r);
            TextoSuperficie(MetrosCuadrados(c.Superficie), 5, r);
            r += 4;
        }
    } else {
        Adjunta("LOCALES", "(Locales en hoja adjunta)", 25, 25);
        r = 29;
    }
    r += 2;
    TotalPlanta("SPF. TOTAL PLANTA ", planta_.SpfCubierta, r);
    return r + 6;
}

// Lists only the uncovered centroids of the floor's run, 3 mm apart. The total is the floor's
// stored uncovered surface, not a sum of the rows.
void HojaCroquis::Descubierta(double r) {
    TextoSuperficie("SUPERFICIE DESCUBIERTA:", 25, r);
    r += 5;
    for (std::int32_t i = desde_; i <= hasta_; ++i) {
        const DatCENT& c = (*centroides_)[static_cast<std::size_t>(i)];
        if (c.IdUso != Descubierto) continue;
        TextoSuperficie(QuitaBlancos(c.Rotulo), 25, r);
        TextoSuperficie(MetrosCuadrados(c.Superficie), 5, r);
        r += 3;
    }
    r += 2;
    TextoSuperficie("TOTAL:", 25, r);
    TextoSuperficie(MetrosCuadrados(planta_.SpfDescubierta), 5, r);
}

void HojaCroquis::BloqueE() {
    Parcela(25, 5);
    if (hasta_ < desde_) return;
    const double r = Construida(*centroides_, desde_, hasta_, planta_.NumCentroides);
    if (planta_.SpfDescubierta > 0) Descubierta(r);
}

// Fills preparados_ and numPreparados_, which HojaAdjunta reads for the LOCALES list in mode 4, so
// this must run first. With nothing prepared, the built section is skipped and the uncovered one
// starts at row 20.
void HojaCroquis::BloqueF() {
    Parcela(25, 5);
    double r = 20;
    numPreparados_ = parcela_.CentroidesPlantaCroquis(parcela_.IndicePlantaActual(), preparados_);
    if (numPreparados_ > 0) r = Construida(preparados_, 0, numPreparados_ - 1, numPreparados_);
    if (hasta_ < desde_ || planta_.SpfDescubierta <= 0) return;
    Descubierta(r);
}

// Cubierta and Descubierta are multiplied by the storey count, with a count below 2 taken as 1.
void HojaCroquis::BloqueG() {
    double r = Usos();
    if (!(planta_.SpfPlanta > 0)) return;
    const std::int16_t M = planta_.NumSimboliza < 2 ? 1 : planta_.NumSimboliza;
    TotalPlanta("SUPERFICIE TOTAL PLANTA ", planta_.SpfPlanta, r);
    r += 6;
    TextoSuperficie("Cubierta:", 25, r);
    TextoSuperficie(MetrosCuadrados(M * planta_.SpfCubierta), 5, r);
    r += 4;
    TextoSuperficie("Descubierta:", 25, r);
    TextoSuperficie(MetrosCuadrados(M * planta_.SpfDescubierta), 5, r);
}
