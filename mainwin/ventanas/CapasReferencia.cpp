/*
 * Links the reference-layer interface to the main window's commands. Registering stores a factory
 * under CapasRef that builds one object per main window. Each of its two calls passes that
 * window's session and the window itself to the free function of the same name.
 */
#include "mainwin/ventanas/CapasReferencia.h"

#include "core/base/RegistroVentanas.h"
#include "mainwin/ordenes/ComandosAGRef.h"
#include "mainwin/ordenes/ComandosIDRef.h"
#include "mainwin/ventanas/frmVondMain.h"

namespace {

// The reference layers brought back when a file opens, on the window's session.
class CapasPrincipal : public CapasReferencia {
public:
    // The pointer is dereferenced at once, so it must not be null; the window must outlive this
    // object.
    explicit CapasPrincipal(frmVondMain* m) : m_(*m) {}
    void RestaurarIDRef(std::int32_t modo, const std::string& ruta, double dx, double dy) override {
        ::RestaurarIDRef(m_.Sesion(), m_, modo, ruta, dx, dy);
    }
    void AbrirAGRef(const std::string& ruta, std::int32_t numero, bool& encontrado) override {
        ::AbrirAGRef(m_.Sesion(), m_, ruta, numero, encontrado);
    }

private:
    frmVondMain& m_;
};

}  // namespace

void RegistraCapasReferencia() {
    Ventanas::Registra(Ventanas::CapasRef, [](frmVondMain* m) { return std::make_unique<CapasPrincipal>(m); });
}
