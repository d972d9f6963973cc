// Fuzz target of the tablet's records: any characters, handed over in pieces
// as the serial port does (the first byte sets the piece size), cut into
// records and each decoded for every tablet model. A record never holds a
// carriage return, no more than RegistrosMesa::MaximoSinFin characters ever
// wait without one, nothing waits after a dropped run, and a decoded record
// gives a button of -1 to 14 and finite coordinates; a model other than 1 to
// 4 decodes nothing.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/base/RegistrosMesa.h"
#include "core/vocabulario/defDat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n == 0) return 0;
    const std::size_t pieza = datos[0] % 64 + 1;
    const std::string_view texto(reinterpret_cast<const char*>(datos) + 1, n - 1);
    RegistrosMesa registros;
    std::string registro;
    for (std::size_t i = 0; i < texto.size(); i += pieza) {
        registros.Añade(texto.substr(i, pieza));
        for (bool seguir = true; seguir;) {
            switch (registros.Siguiente(registro)) {
                case RegistrosMesa::Lectura::Registro:
                    if (registro.find('\r') != std::string::npos) std::abort();
                    for (std::int16_t modelo = 0; modelo <= 5; ++modelo) {
                        double x = 0, y = 0;
                        std::int32_t boton = -2;
                        if (!defDat::LeeRegistroMesa(modelo, registro, x, y, boton)) continue;
                        if (modelo < 1 || modelo > 4) std::abort();
                        if (boton < -1 || boton > 14 || !std::isfinite(x) || !std::isfinite(y)) std::abort();
                    }
                    break;
                case RegistrosMesa::Lectura::Incompleto:
                    if (registros.Pendiente().size() > RegistrosMesa::MaximoSinFin) std::abort();
                    seguir = false;
                    break;
                case RegistrosMesa::Lectura::Desbordado:
                    if (!registros.Pendiente().empty()) std::abort();
                    seguir = false;
                    break;
            }
        }
    }
    return 0;
}
