// Header settings of the graphic document: the copy of the header into the
// descriptor DatINI, the georeference slots, the plot window and block, the
// reference raster image, the reference graphic file and the grids.
//
// The descriptor names the adjustment values as the windows use them; the
// header keeps them in its own fields. The correspondence, slot 1 = image =
// descriptor index 0 and slot 2 = tablet = index 1:
//   DatosAjuste1..4  <-> CoefAjuste[slot][0..3]
//   DatosAjuste5, 6  <-> OrigenAjusteX[slot], OrigenAjusteY[slot]
//   ValorAjuste1, 2  <-> TraslacionX[slot], TraslacionY[slot]
//   PuntoAjusteA, B  <-> PuntosInstX, PuntosInstY
//   PuntoAjusteX, Y  <-> PuntosX, PuntosY
//   ParametroGeo1, 2 <-> AnchoImagenAjuste, AltoImagenAjuste
//   ParametroGeorreferencia <-> GeoAutomatica, TipoGeorreferencia <-> ModoAjuste
//   EscalaRef[0..2]  <-> EscalaRefArchivo, EscalaAjusteImagen, EscalaAjusteMesa
//   LimitesTrazado[0..3] <-> LimiteXMin, LimiteYMin, LimiteXMax, LimiteYMax
#include <cmath>

#include "core/base/PaginaCodigos.h"
#include "core/documento/clDat.h"
#include "core/documento/clDat_interno.h"
#include "core/base/defGeneral_codigos.h"

using clDatInterno::IgualesSinCaso;

namespace {

// Index of a slot argument: 1 is slot 1 (index 0), any other value slot 2.
std::size_t IndiceRanura(std::int32_t ranura) { return ranura == 1 ? 0 : 1; }

// Flags go to the descriptor as -1 for true and 0 for false, the same convention Inicio uses when
// it writes d.SoloConsulta.
std::int16_t Booleano(bool v) { return v ? -1 : 0; }

// Index 0 is the reference-file scale, 1 the image scale and any higher index the tablet scale,
// matching EscalaRef[0..2] in the header.
double& EscalaDescriptor(DatINI& d, std::size_t i) {
    return i == 0 ? d.EscalaRefArchivo : i == 1 ? d.EscalaAjusteImagen : d.EscalaAjusteMesa;
}
// This const overload reuses the writable selector only to pick the field, and it returns the
// value, so d is never written through it.
double EscalaDescriptor(const DatINI& d, std::size_t i) { return EscalaDescriptor(const_cast<DatINI&>(d), i); }

// Slot index 0 selects the image point count and any other index selects the tablet count.
std::int16_t& PuntosDescriptor(DatINI& d, std::size_t ranura) { return ranura == 0 ? d.NumPuntosImagen : d.NumPuntosMesa; }
std::int16_t PuntosDescriptor(const DatINI& d, std::size_t ranura) {
    return PuntosDescriptor(const_cast<DatINI&>(d), ranura);
}

// q runs 0..3 over XMin, YMin, XMax and YMax, and any q above 2 gives YMax. Each array holds the
// plot window at [0], slot 1 at [1] and slot 2 at [2].
std::array<double, 3>& LimiteDescriptor(DatINI& d, std::size_t q) {
    return q == 0 ? d.LimiteXMin : q == 1 ? d.LimiteYMin : q == 2 ? d.LimiteXMax : d.LimiteYMax;
}
const std::array<double, 3>& LimiteDescriptor(const DatINI& d, std::size_t q) {
    return LimiteDescriptor(const_cast<DatINI&>(d), q);
}

// The six adjustment values k = 0..5 of a slot, as the descriptor names them.
float& AjusteDescriptor(DatINI& d, std::size_t k, std::size_t ranura) {
    // k 0..3 are the four coefficients. k 4 is the X origin and any higher k is the Y origin.
    if (k < 4) return d.CoefAjuste[ranura][k];
    return k == 4 ? d.OrigenAjusteX[ranura] : d.OrigenAjusteY[ranura];
}
float AjusteDescriptor(const DatINI& d, std::size_t k, std::size_t ranura) {
    return AjusteDescriptor(const_cast<DatINI&>(d), k, ranura);
}

}  // namespace

// There is no initialisation check here. LeeCabeceraArchivo calls this on an unopened document
// right after LeeCabeceraSLV has filled Cabecera, and DatosCabecera adds the check for open
// documents.
void clDat::CopiaCabecera(DatINI& d) const {
    const CabeceraGraf& c = Cabecera;
    d.Version = c.Version;
    d.SubVersion = c.SubVersion;
    d.Banderas = c.Indicadores;
    d.NumCodigos = c.NumCodigos;
    d.NumCodigosUsados = c.NumCodigosUsados;
    d.NumElementos = c.NumElementos;
    // The last point positions come from the point tables, not from the header.
    d.UltimoPunto2D = Puntos2D.Ultimo;
    d.UltimoPunto3D = Puntos3D.Ultimo;
    d.UltimoId = c.UltimoId;
    d.ValorInternoCreacion = c.ValorInternoCreacion;
    d.ValorInternoArchivo = c.ValorInterno;
    d.XMin = c.XMin;
    d.YMin = c.YMin;
    d.ZMin = c.ZMin;
    d.XMax = c.XMax;
    d.YMax = c.YMax;
    d.ZMax = c.ZMax;
    d.FechaCreacion = c.FechaCreacion;
    d.FechaModificacion = c.FechaModificacion;
    d.FechaSuperficies = c.FechaSuperficies;
    d.Reservado = 0;
    d.TextoReservado.clear();
    d.Firma = c.Firma;
    // The signature is padded with spaces to 32 characters, counted as characters rather than
    // bytes. A longer signature is copied as it is.
    if (const std::size_t n = LongitudCaracteres(d.Firma); n < 32) d.Firma.append(32 - n, ' ');
    d.SoloConsulta = Booleano(soloConsulta_);
    d.ClaseGrafico = c.ClaseGrafico;
    d.DatoCreacion6 = c.DatoCreacion6;
    d.DatoCreacion8 = c.DatoCreacion8;
    d.ModoAjuste = c.TipoGeorreferencia;
    d.GeoAutomatica = c.ParametroGeorreferencia;
    d.ValorInterno = c.ValorInterno;
    d.ColorFondo = c.ColorFondo;
    d.DatoCreacionDoble = c.DatoCreacionDoble;
    d.NumPuntosImagen = c.NumPuntosAjuste[0];
    d.NumPuntosMesa = c.NumPuntosAjuste[1];
    d.PuntosX = c.PuntoAjusteX;
    d.PuntosY = c.PuntoAjusteY;
    for (std::size_t i = 0; i < 3; ++i) EscalaDescriptor(d, i) = c.EscalaRef[i];
    d.ArchivoGrafico = nombreArchivo_;
    d.ArchivoImagenFondo = defGeneral::QuitaBlancos(c.ImagenFondo);
    d.BaseDatosCatastral = defGeneral::QuitaBlancos(c.BaseDatosCatastral);
    d.RutaCreacion = defGeneral::QuitaBlancos(c.RutaCreacion);
    d.CarpetaFotos = defGeneral::QuitaBlancos(c.CarpetaFotos);
    d.ImagenIDRef = defGeneral::QuitaBlancos(c.ImagenReferencia);
    d.ModoVisIDRef = c.ImagenRefActiva;
    // The displacement is read from the first two Numeros entries only when the header flag is set
    // and both entries exist. Otherwise both coordinates are reported as CoordenadaIndefinida.
    const bool desplazada = (c.Indicadores & IndDesplazamientoImagenRef) != 0 && Numeros.Datos.size() >= 2;
    d.DespIDRefX = desplazada ? Numeros.Datos[0] : CoordenadaIndefinida;
    d.DespIDRefY = desplazada ? Numeros.Datos[1] : CoordenadaIndefinida;
    // An out-of-range factor is reported as 1.0 and the header itself is left unchanged. For
    // example, 0.005 or 150 both give 1.0.
    d.FactorEscala = (c.FactorEscala < 0.01 || c.FactorEscala > 100) ? 1.0 : c.FactorEscala;
    // Steps below 0.001 are reported as 0, and each grid flag is reported on only with a usable
    // step. A set visible flag with step 0.0005 gives CuadriculaVisible 0.
    d.SepProximidad = c.PasoProximidad < 0.001f ? 0.0 : static_cast<double>(c.PasoProximidad);
    d.SepVisualizacion = c.PasoCuadricula < 0.001f ? 0.0 : static_cast<double>(c.PasoCuadricula);
    d.CuadriculaVisible = Booleano((c.Indicadores & IndCuadriculaVisible) && c.PasoCuadricula >= 0.001f);
    d.CuadriculaProximidad = Booleano((c.Indicadores & IndCuadriculaProximidad) && c.PasoProximidad >= 0.001f);
    // This option is reported inverted: a clear header bit gives -1.
    d.SinOpcion0100 = Booleano(!(c.Indicadores & IndOpcion0100));
    d.HayBaseDatos = Booleano(c.Indicadores & IndBaseDatosCatastral);
    d.Opcion1000 = Booleano(c.Indicadores & IndOpcion1000);
    d.Opcion2000 = Booleano(c.Indicadores & IndOpcion2000);
    d.HayCarpetaFotos = Booleano(c.Indicadores & IndCarpetaFotos);
    d.Opcion4000 = Booleano(c.Indicadores & IndOpcion4000);
    d.EstiloDatos = c.EstiloInicial;
    d.NumeroAGRef = c.NumArchivoRef;
    d.ArchivoAGRef = defGeneral::QuitaBlancos(c.ArchivoGrafRef);
    d.IdCarpetaCroquis = defGeneral::QuitaBlancos(c.IdCarpetaCroquis);
    d.TipoCarpetaCroquis = c.TipoCarpetaCroquis;
    d.MunicipioCroquis = c.MunicipioCroquis;
    d.DelegacionCroquis = c.DelegacionCroquis;
    // Label texts 0 and 1 are the municipality and delegation names. Each falls back to an empty
    // string when the table is shorter.
    d.NombreMunicipio = TextosRotulos.Datos.size() > 0 ? TextosRotulos.Datos[0] : std::string();
    d.NombreDelegacion = TextosRotulos.Datos.size() > 1 ? TextosRotulos.Datos[1] : std::string();
    d.AnchoImagenAjuste = c.ParametroGeo1;
    d.AltoImagenAjuste = c.ParametroGeo2;
    // s 0 is the image slot and 1 the tablet slot. DatosAjuste[k][s] holds the six values that
    // AjusteDescriptor names.
    for (std::size_t s = 0; s < 2; ++s) {
        for (std::size_t k = 0; k < 6; ++k) AjusteDescriptor(d, k, s) = c.DatosAjuste[k][s];
        d.TraslacionX[s] = c.ValorAjuste1[s];
        d.TraslacionY[s] = c.ValorAjuste2[s];
    }
    d.PuntosInstX = c.PuntoAjusteA;
    d.PuntosInstY = c.PuntoAjusteB;
    d.AnguloGiro = c.AnguloGiro;
    for (std::size_t q = 0; q < 4; ++q) LimiteDescriptor(d, q) = c.LimitesTrazado[q];
}

void clDat::DatosCabecera(DatINI& d) const {
    CompruebaInicializado();
    CopiaCabecera(d);
}

// The call marks the slot as georeferenced and copies that slot's angle, six adjustment values,
// translations, limit column and seven instrument points. It sets modificado_ even when nothing
// differs.
void clDat::FijaGeorreferencia(std::int32_t ranura, const DatINI& d) {
    CompruebaInicializado();
    const std::size_t s = IndiceRanura(ranura);
    CabeceraGraf& c = Cabecera;
    if (s == 0) {
        c.Indicadores |= IndGeorrefRanura1;
        c.ParametroGeorreferencia = d.GeoAutomatica;
        c.ParametroGeo1 = d.AnchoImagenAjuste;
        c.ParametroGeo2 = d.AltoImagenAjuste;
        // Slot 1's angle also becomes the base angle AnguloGiro[0]. Slot 2 leaves the base angle
        // alone.
        c.AnguloGiro[0] = d.AnguloGiro[1];
    } else {
        c.Indicadores |= IndGeorrefRanura2;
    }
    c.AnguloGiro[s + 1] = d.AnguloGiro[s + 1];
    for (std::size_t k = 0; k < 6; ++k) c.DatosAjuste[k][s] = AjusteDescriptor(d, k, s);
    c.ValorAjuste1[s] = d.TraslacionX[s];
    c.ValorAjuste2[s] = d.TraslacionY[s];
    // Only column s+1 of each limit is written. The plot window at [0] and the other slot keep
    // their values.
    for (std::size_t q = 0; q < 4; ++q) c.LimitesTrazado[q][s + 1] = LimiteDescriptor(d, q)[s + 1];
    for (std::size_t p = 0; p < 7; ++p) {
        c.PuntoAjusteA[p][s] = d.PuntosInstX[p][s];
        c.PuntoAjusteB[p][s] = d.PuntosInstY[p][s];
    }
    modificado_ = true;
}

// Inicio calls this with slot 1 when the background image or the slot-1 bit changes under
// georeference type 1.
void clDat::FijaParametrosGeo(std::int32_t ranura, const DatINI& d) {
    CompruebaInicializado();
    const std::size_t s = IndiceRanura(ranura);
    CabeceraGraf& c = Cabecera;
    if (s == 0) c.ParametroGeorreferencia = d.GeoAutomatica;
    // The base scale EscalaRef[0] takes the slot's scale as well. With ranura 2, both EscalaRef[0]
    // and EscalaRef[2] become the descriptor's tablet scale.
    c.EscalaRef[0] = EscalaDescriptor(d, s + 1);
    c.EscalaRef[s + 1] = EscalaDescriptor(d, s + 1);
    c.NumPuntosAjuste[s] = PuntosDescriptor(d, s);
    for (std::size_t p = 0; p < 7; ++p) {
        c.PuntoAjusteX[p][s] = d.PuntosX[p][s];
        c.PuntoAjusteY[p][s] = d.PuntosY[p][s];
    }
    modificado_ = true;
}

// This reads back both slots and all three scales, not just one slot as FijaParametrosGeo writes.
void clDat::DatosGeorreferencia(DatINI& d) const {
    CompruebaInicializado();
    const CabeceraGraf& c = Cabecera;
    for (std::size_t i = 0; i < 3; ++i) EscalaDescriptor(d, i) = c.EscalaRef[i];
    d.GeoAutomatica = c.ParametroGeorreferencia;
    d.NumPuntosImagen = c.NumPuntosAjuste[0];
    d.NumPuntosMesa = c.NumPuntosAjuste[1];
    d.PuntosX = c.PuntoAjusteX;
    d.PuntosY = c.PuntoAjusteY;
}

// The plot window is set only under georeference type 0; otherwise the call is ignored.
// modificado_ is set only when some limit actually differs.
void clDat::FijaLimitesTrazado(const DatINI& d) {
    CompruebaInicializado();
    if (Cabecera.TipoGeorreferencia != 0) return;
    for (std::size_t q = 0; q < 4; ++q) {
        const double v = LimiteDescriptor(d, q)[0];
        if (Cabecera.LimitesTrazado[q][0] != v) modificado_ = true;
        Cabecera.LimitesTrazado[q][0] = v;
    }
}

// The block is stored only when b carries at least one of the three trace bits. Those bits are
// added to the header and never cleared, and b's other bits are ignored.
void clDat::FijaBloqueParametros(const BloqueParametrosGraf& b) {
    CompruebaInicializado();
    const std::int32_t bits = b.Banderas & (IndTrazado04 | IndTrazado08 | IndTrazado10);
    if (bits == 0) return;
    Cabecera.Indicadores |= bits;
    Cabecera.BloqueParametros = b;
    modificado_ = true;
}

void clDat::BloqueParametros(BloqueParametrosGraf& b) const {
    CompruebaInicializado();
    b = Cabecera.BloqueParametros;
}

// An empty path forces the image inactive and undisplaced. A single undefined coordinate drops
// both, so a displacement is stored as a pair or not at all.
void clDat::FijaImagenReferencia(std::int32_t activa, const std::string& ruta, double x, double y) {
    CompruebaInicializado();
    const std::string rutaRecortada = defGeneral::QuitaBlancos(ruta);
    if (rutaRecortada.empty()) {
        activa = 0;
        x = y = CoordenadaIndefinida;
    }
    const bool desplazada = x != CoordenadaIndefinida && y != CoordenadaIndefinida;
    if (!desplazada) x = y = CoordenadaIndefinida;
    const bool estabaDesplazada = (Cabecera.Indicadores & IndDesplazamientoImagenRef) != 0;
    // The first difference found decides the change. Paths are compared without regard to case, so
    // retyping a path in other case alone does not mark the document modified.
    bool cambio;
    if (estabaDesplazada != desplazada) cambio = true;
    else if (desplazada && (x != Numeros.Datos[0] || y != Numeros.Datos[1])) cambio = true;
    else if (activa != Cabecera.ImagenRefActiva) cambio = true;
    else cambio = !IgualesSinCaso(Cabecera.ImagenReferencia, rutaRecortada);
    if (cambio) modificado_ = true;
    Cabecera.ImagenRefActiva = activa;
    Cabecera.ImagenReferencia = rutaRecortada;
    if (desplazada) Cabecera.Indicadores |= IndDesplazamientoImagenRef;
    else Cabecera.Indicadores &= ~IndDesplazamientoImagenRef;
    // Both entries are written even when there is no displacement, holding CoordenadaIndefinida
    // then, and CopiaCabecera reads them only under the flag.
    Numeros.Datos[0] = x;
    Numeros.Datos[1] = y;
}

void clDat::FijaArchivoGrafRef(std::int32_t numero, const std::string& ruta) {
    CompruebaInicializado();
    std::string rutaRecortada = defGeneral::QuitaBlancos(ruta);
    // Number and path are kept consistent: an empty path gives NingunoLargo, and a NingunoLargo
    // number empties the path. Both are set or neither is.
    if (rutaRecortada.empty()) numero = NingunoLargo;
    else if (numero == NingunoLargo) rutaRecortada.clear();
    const bool cambio =
        numero != Cabecera.NumArchivoRef || !IgualesSinCaso(Cabecera.ArchivoGrafRef, rutaRecortada);
    if (cambio) modificado_ = true;
    Cabecera.NumArchivoRef = numero;
    Cabecera.ArchivoGrafRef = rutaRecortada;
}

void clDat::FijaCuadricula(bool proximidad, bool visible, double pasoProximidad, double pasoCuadricula) {
    CompruebaInicializado();
    // A step below 0.001 switches its option off and stores 0, so an option is never on with an
    // unusable step.
    if (pasoProximidad < 0.001) {
        proximidad = false;
        pasoProximidad = 0;
    }
    if (pasoCuadricula < 0.001) {
        visible = false;
        pasoCuadricula = 0;
    }
    CabeceraGraf& c = Cabecera;
    // Step changes within 0.0001 do not mark the document modified, yet the new values are still
    // stored as floats below.
    const bool cambio = proximidad != ((c.Indicadores & IndCuadriculaProximidad) != 0) ||
                        visible != ((c.Indicadores & IndCuadriculaVisible) != 0) ||
                        std::fabs(pasoProximidad - c.PasoProximidad) > 0.0001 ||
                        std::fabs(pasoCuadricula - c.PasoCuadricula) > 0.0001;
    if (cambio) modificado_ = true;
    c.PasoProximidad = static_cast<float>(pasoProximidad);
    c.PasoCuadricula = static_cast<float>(pasoCuadricula);
    if (proximidad) c.Indicadores |= IndCuadriculaProximidad;
    else c.Indicadores &= ~IndCuadriculaProximidad;
    if (visible) c.Indicadores |= IndCuadriculaVisible;
    else c.Indicadores &= ~IndCuadriculaVisible;
}
