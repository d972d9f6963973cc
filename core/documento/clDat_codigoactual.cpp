// Accessors of the current code: they read (and one replaces) the code the
// code walk stands on, and never move it.
#include "core/base/ErrorSistema.h"
#include "core/documento/clDat.h"
#include "core/documento/clDat_interno.h"
#include "core/base/defGeneral_codigos.h"
#include "core/vocabulario/defGraf.h"

namespace {

// Each accessor below passes its own short letter here, so error 51505 tells which of them found
// no valid current code.
[[noreturn]] void CodigoNoValido(const char* letra) { LanzaError(51505, std::string("Código no válido-") + letra); }

}  // namespace

// True only when the slot is in use, the count kept by PrimerCodigo or RecuentaCodigos is above
// zero, and the record holds a code type; a zero count rejects any slot, even one in use.
bool clDat::CodigoActualValido() const {
    return Codigos.EnUso(CodigoActual) && NumCodigosValidos > 0 &&
           defGraf::EsTipoCodigo(Codigos.Datos[static_cast<std::size_t>(CodigoActual)].Tipo);
}

// Every failing case throws, so callers can index the table with CodigoActual once this returns.
const RegCodigo& clDat::CodigoActualOFalla(const char* letra) const {
    CompruebaInicializado();
    if (!CodigoActualValido()) CodigoNoValido(letra);
    return Codigos.Datos[static_cast<std::size_t>(CodigoActual)];
}

RegCodigo clDat::DatosCodigo() const { return CodigoActualOFalla("L"); }

// Replaces the current record whole, but only with the same name as IgualesSinCaso compares it,
// and, when elements already use that name, with the same type they were drawn under.
void clDat::FijaDatosCodigo(const RegCodigo& registro) {
    // Runs before any check, so boxes are invalidated even when the record is then rejected.
    InvalidaCajas();
    const RegCodigo& actual = CodigoActualOFalla("E");
    if (!defGraf::EsTipoCodigo(registro.Tipo)) LanzaError(51507, "Tipo de código no válido (clDat-p)");
    if (!clDatInterno::IgualesSinCaso(registro.Nombre, actual.Nombre))
        LanzaError(51508, "Cambio de nombre de código no permitido (clDat)");
    std::int32_t indice = -1;
    std::int16_t estilo = 0;
    // A result of 0 means no element uses the name yet, so any valid type is accepted.
    const std::int16_t tipoUsado = IndiceCodigo(registro.Nombre, indice, estilo);
    if (tipoUsado != 0 && tipoUsado != registro.Tipo)
        LanzaError(51514, "Cambio de Tipo de código no permitido (clDat)");
    Codigos.Datos[static_cast<std::size_t>(CodigoActual)] = registro;
    // A used entry left without a code is relinked, so its elements find this record again.
    if (tipoUsado != 0 && CodigosUsados.Datos[static_cast<std::size_t>(indice)].IndCodigo < 0) RehaceCodigosUsados();
    modificado_ = true;
    MarcaSuperficiesDesfasadas();
}

std::int16_t clDat::BanderasCodigo() const { return CodigoActualOFalla("FL").Banderas; }

// Unlike FijaDatosCodigo, changing flags leaves boxes and surfaces untouched.
void clDat::FijaBanderasCodigo(std::int16_t banderas) {
    CodigoActualOFalla("FE");
    Codigos.Datos[static_cast<std::size_t>(CodigoActual)].Banderas = banderas;
    modificado_ = true;
}

// Recounts first, so codes added or deleted since the last walk are counted.
std::int32_t clDat::NumeroCodigos() {
    CompruebaInicializado();
    RecuentaCodigos();
    return NumCodigosValidos;
}

// Throws only for an unused slot or a zero count; a slot in use whose type is not a code type
// gives 0 instead.
std::int16_t clDat::TipoCodigo() const {
    CompruebaInicializado();
    if (!Codigos.EnUso(CodigoActual) || NumCodigosValidos <= 0) CodigoNoValido("T");
    const std::int16_t tipo = Codigos.Datos[static_cast<std::size_t>(CodigoActual)].Tipo;
    return defGraf::EsTipoCodigo(tipo) ? tipo : std::int16_t{0};
}

// 32767 stands for no centroid style, also returned when the type is not a code type.
std::int16_t clDat::EstiloCodigo() const {
    CompruebaInicializado();
    if (!Codigos.EnUso(CodigoActual) || NumCodigosValidos <= 0) CodigoNoValido("C");
    const RegCodigo& c = Codigos.Datos[static_cast<std::size_t>(CodigoActual)];
    if (!defGraf::EsTipoCodigo(c.Tipo) || !defGraf::EsEstiloCentroide(c.Estilo)) return 32767;
    return c.Estilo;
}

bool clDat::EsEntidadLineal() const {
    const RegCodigo& c = CodigoActualOFalla("T");
    // Example: type 203 with flags 5 has bit 0x0004 set, so it is not linear.
    return c.Tipo == 203 && (c.Banderas & 0x0004) == 0;
}

std::int16_t clDat::NivelCodigo() const {
    const RegCodigo& c = CodigoActualOFalla("C");
    // Only types 102, 201, 203 and 303 carry a level; any other type gives 0.
    return (c.Tipo == 102 || c.Tipo == 201 || c.Tipo == 203 || c.Tipo == 303) ? c.Nivel : std::int16_t{0};
}

std::string clDat::NombreCodigo() const {
    CompruebaInicializado();
    // Gives an empty name instead of throwing when there is no valid current code.
    return CodigoActualValido()
               ? defGeneral::QuitaBlancos(Codigos.Datos[static_cast<std::size_t>(CodigoActual)].Nombre)
               : std::string();
}

std::string clDat::NombreCodigo2() const {
    CompruebaInicializado();
    return CodigoActualValido()
               ? defGeneral::QuitaBlancos(Codigos.Datos[static_cast<std::size_t>(CodigoActual)].Nombre2)
               : std::string();
}

std::int32_t clDat::IndiceCodigoActual() const {
    CodigoActualOFalla("N");
    return CodigoActual;
}

std::int16_t clDat::ValorCodigo() const { return CodigoActualOFalla("Ñ").Valor; }
