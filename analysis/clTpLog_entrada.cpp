/*
 * Collects input lines into the segment table that clTpLog's calculation works on. Inicializar
 * must come first: it resets the tables and fixes the tolerances. AnadirElemento and AnadirLinea
 * accept types 201 to 203 and clean each polyline. They keep one attribute record per non-202 line
 * and append one segment per remaining step, flagging the first with NodoInicio and the last with
 * NodoFin. BuscaCodigo gives each code name a stable 16-bit index, and MismosAtributos is the
 * equality that the run linking uses.
 */
#include <algorithm>
#include <cmath>

#include "analysis/clTpLog.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Sistema.h"

using defGeneral::FormatoNumero;

clTpLog::clTpLog(OyenteCalculo* oyente) { informe_.Oyente(oyente); }

void clTpLog::Inicializar(double Proximidad, double VectorMinimo, std::int16_t Decimales, std::int32_t NumEltos,
                          const std::string& Cabecera, const std::string& ArchivoInforme) {
    for (int i = 0; i < 6; ++i) sistema().ProcesaEventos();

    informe_.AbreArchivo(ArchivoInforme);
    if (informe_.HayArchivo()) {
        informe_.EscribeSoloArchivo("CALCULO TOPOLOGICO EN LINEAS");
        informe_.EscribeSoloArchivo("");
    }
    EscribirLinea(Cabecera);
    EscribirLinea("");

    // Tolerances come in centimetres and are stored divided by 100. The report shows the values
    // before the 1.1 floor: Proximidad 0.5 and VectorMinimo 0 report 0.5 and 2, but store p = 1.1
    // and v = 2.2, that is 0.011 and 0.022.
    double p = std::isfinite(Proximidad) ? Proximidad : 0;
    double v = std::isfinite(VectorMinimo) ? VectorMinimo : 0;
    if (p < 0) p = 0;
    if (p + 1 > v) v = p + 1;
    if (v < 2) v = 2;
    const double pInforme = p, vInforme = v;
    if (p < 1.1) p = 1.1;
    if (p + 1.1 > v) v = p + 1.1;
    decimales_ = std::clamp<std::int16_t>(Decimales, 0, 5);
    EscribirLinea("Proximidad:    " + FormatoNumero(pInforme, 1, 2) + " cms.");
    EscribirLinea("Vector mínimo: " + FormatoNumero(vInforme, 1, 2) + " cms.");
    EscribirLinea("Decimales:     " + std::to_string(decimales_));
    EscribirLinea("");
    proximidad_ = p / 100;
    vectorMinimo_ = v / 100;

    atributos_.clear();
    codigos_.clear();
    indiceCodigos_.clear();
    segmentos_.Vacia();
    // Room for the caller's estimate, taken once; the table grows past it as needed.
    segmentos_.Reserva(static_cast<std::size_t>(std::clamp<std::int32_t>(NumEltos, 0, 1 << 22)));
    numTramosIniciales_ = 0;
    numTramosEnlazados_ = 0;
}

std::int16_t clTpLog::BuscaCodigo(const std::string& nombre) {
    auto it = indiceCodigos_.find(nombre);
    if (it != indiceCodigos_.end()) return it->second;
    // Indexes must fit an int16, hence the check at 32767 names.
    if (codigos_.size() >= 32767) defGeneral::LanzaDesbordamiento();
    const auto i = static_cast<std::int16_t>(codigos_.size());
    codigos_.push_back(nombre);
    indiceCodigos_.emplace(nombre, i);
    return i;
}

bool clTpLog::InsertaSegmento(std::int32_t posicion, SegmentoTp segmento) {
    // Position may equal Cuenta, which appends at the end; the Quitado mark is cleared so the new
    // segment is live.
    if (posicion < 0 || posicion > segmentos_.Cuenta()) return false;
    segmento.Indicadores &= static_cast<std::int16_t>(~marcas_tp::Quitado);
    return segmentos_.InsertaEn(posicion, segmento);
}

// Lines with ConAtributos match when they share an owner, or when type, Elin and both coincidence
// arrays match; Id and Nivel are not compared.
bool clTpLog::MismosAtributos(const SegmentoTp& a, const SegmentoTp& b) const {
    using namespace marcas_tp;
    if (a.Codigo != b.Codigo) return false;
    if ((a.Indicadores & ConAtributos) != (b.Indicadores & ConAtributos)) return false;
    if (!(a.Indicadores & ConAtributos)) {
        // Contour pieces: the same height, compared in single precision.
        const float d = std::fabs(a.Z1 - b.Z1);
        return d < 0.01f;
    }
    if (a.Propietario == b.Propietario) return true;
    const auto n = static_cast<std::int32_t>(atributos_.size());
    if (a.Propietario < 0 || a.Propietario >= n || b.Propietario < 0 || b.Propietario >= n) return false;
    const AtributosTp& x = atributos_[a.Propietario];
    const AtributosTp& y = atributos_[b.Propietario];
    return x.Tipo == y.Tipo && x.Elin == y.Elin && x.CodigosCoin == y.CodigosCoin && x.ElinCoin == y.ElinCoin;
}

bool clTpLog::AnadirElemento(cldGElto& Elto) {
    const std::int16_t tipo = Elto.Tipo();
    if (tipo < 201 || tipo > 203) return false;
    return AnadirLinea(LeeLineaTp(Elto));
}

bool clTpLog::AnadirLinea(const LineaTp& linea) {
    using namespace marcas_tp;
    if (linea.Tipo < 201 || linea.Tipo > 203) return false;
    if (!CoordenadasValidas(linea)) {
        EscribirLinea("ERR: Coordenada no válida en el elemento " + std::to_string(linea.Id));
        return false;
    }
    ++numTramosIniciales_;
    std::vector<PuntoXYZ> p(linea.Puntos);
    // A contour (202) takes its single height Z0 at every point.
    if (linea.Tipo == 202)
        for (PuntoXYZ& q : p) q.Z = linea.Z0;
    auto n = static_cast<std::int32_t>(p.size());
    // A line left with fewer than two points after cleaning still counts as an initial run and is
    // accepted, but it adds no segments.
    if (!Geometria.DepuraPolilinea(vectorMinimo_, n, p, decimales_) || n < 2) return true;

    const std::int16_t codigo = BuscaCodigo(linea.LeeCodigo());
    // Contours keep the line Id as owner and get no ConAtributos; other lines own the index of
    // their record in atributos_.
    std::int32_t propietario = linea.Id;
    std::int16_t banderas = 0;
    if (linea.Tipo != 202) {
        AtributosTp a;
        a.Id = linea.Id;
        a.Tipo = linea.Tipo;
        a.Nivel = linea.Nivel;
        a.Elin = linea.Elin;
        a.Codigo = codigo;
        std::size_t j = 0;
        for (const CoincidenciaLinea& c : linea.Coincidencias) {
            // The third and every later coincidence take the last slot.
            a.CodigosCoin[j] = BuscaCodigo(c.Codigo);
            a.ElinCoin[j] = c.Elin;
            j = std::min<std::size_t>(j + 1, 2);
        }
        propietario = static_cast<std::int32_t>(atributos_.size());
        atributos_.push_back(a);
        banderas = ConAtributos;
    }
    for (std::int32_t i = 1; i < n; ++i) {
        SegmentoTp s;
        s.X1 = p[i - 1].X;
        s.Y1 = p[i - 1].Y;
        s.Z1 = static_cast<float>(p[i - 1].Z);
        s.X2 = p[i].X;
        s.Y2 = p[i].Y;
        s.Z2 = static_cast<float>(p[i].Z);
        s.Codigo = codigo;
        s.Propietario = propietario;
        s.Indicadores = banderas;
        // A two-point line yields one segment that carries both NodoInicio and NodoFin.
        if (i == 1) s.Indicadores |= NodoInicio;
        if (i == n - 1) s.Indicadores |= NodoFin;
        segmentos_.Añade(s);
    }
    return true;
}
