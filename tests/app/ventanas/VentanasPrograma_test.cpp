// Every window the program registers, opened over the main window at its
// first-start size (at its first-start place and elsewhere) on a small
// screen below a panel (this test program runs on an offscreen screen of
// 1024 × 744 at y = 24: tests/data/pantallas/pequena.json), lies wholly
// inside the screen's free area. So do the windows of the prompt layer
// (message, input, file and colour dialogs).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "app/RegistroVentanasPrograma.h"
#include "attributes/DialogoEstiloMUC.h"
#include "codes/VentanasCodigos.h"
#include "comunes/ventanas/VentanaHerramienta.h"
#include "core/base/RegistroVentanas.h"
#include "graphic/DialogoPuntosMover.h"
#include "graphic/DialogosOpciones.h"
#include "lists/DialogoAGRef.h"
#include "mainwin/DialogosAjuste.h"
#include "mainwin/DialogosPrincipales.h"
#include "mainwin/ventanas/VentanasAjuste.h"
#include "plot/DialogoTrazado.h"
#include "platform/qt/AvisosQt.h"
#include "raster/DialogosImagenRef.h"
#include "raster/ListaOrtos.h"
#include "raster/Selectores.h"
#include "sketch/DialogoRecalculoCroquis.h"
#include "sketch/VentanasCroquis.h"
#include "sketch/fxcc/DialogoImportacionFXCC.h"
#include "sketch/fxcc/DialogoPlantasGN.h"
#include "sketch/RegistroMunicipio.h"
#include "tests/mainwin/ventanas/EntornoPrincipal.h"
#include "tests/sketch/RaizCroquis.h"

namespace {

// The user who cancels every prompt (No where a question has no Cancel):
// each window opens, and whatever it asks first is turned down.
class AvisosQueCancelan : public Avisos {
public:
    // The mask keeps the low three bits, where the button set is compared, so flags added to it
    // are ignored. A set not listed here gets vbCancel.
    int Mensaje(const std::string&, int botones, const std::string&) override {
        switch (botones & 7) {
            case vbOKOnly: return vbOK;
            case vbYesNo: return vbNo;
            case vbYesNoCancel: return vbNo;
            case vbAbortRetryIgnore: return vbAbort;
            default: return vbCancel;
        }
    }
    // Input, file, colour and beep prompts are turned down too: false, or an empty path.
    bool Entrada(const std::string&, const std::string&, const std::string&, std::string&) override { return false; }
    void Pitido() override {}
    std::string AbrirArchivo(DialogoArchivo&) override { return {}; }
    std::string GuardarArchivo(DialogoArchivo&) override { return {}; }
    bool EligeColor(std::int32_t, std::int32_t&) override { return false; }
};

// Each window that shows (not the main window, nor menus or tooltips),
// with its frame once the window system has placed it. When its opener waits
// for it (a modal dialog's own loop, or a wait for a window to close: an
// event loop inside the one it was shown from) it is closed as the user
// closes it; a modeless one once its opener is done (Cierra).
class Testigo : public QObject {
public:
    // One record per window seen, taken once its pending layout requests have been processed.
    struct Vista {
        std::string titulo;
        QRect marco;
        QSize minimo;  // the least its frame can be
        int alto = 0;  // the height its inside is given
        int altoPedido = 0;  // the height its layout asks for at its width
    };
    // The filter is installed on the whole application, so it sees the Show event of every widget
    // for as long as this object lives; the destructor removes it again.
    explicit Testigo(const QWidget* principal) : principal_(principal) { qApp->installEventFilter(this); }
    ~Testigo() override { qApp->removeEventFilter(this); }
    std::vector<Vista> vistas;

    // Only top-level windows other than the main window, popups and tooltips are followed, each
    // with the event-loop level it was shown at. The base filter's result is returned, so the Show
    // event still reaches the window.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            const Qt::WindowType tipo = w->windowType();
            if (w->isWindow() && w != principal_ && tipo != Qt::Popup && tipo != Qt::ToolTip)
                Revisa(w, QThread::currentThread()->loopLevel(), true);
        }
        return QObject::eventFilter(o, e);
    }

    // Closes the modeless windows still open.
    void Cierra() {
        // QPointer turns null when a window is deleted, so windows already gone are skipped;
        // processEvents lets the closings take effect before the caller goes on.
        for (const QPointer<QWidget>& w : abiertas_)
            if (w && w->isVisible()) Cierra(w);
        QApplication::processEvents();
    }

private:
    // Looks at the window once events run again after its showing, and
    // again until its opener waits for it or it is gone.
    void Revisa(QWidget* w, int nivel, bool primera) {
        // A QPointer lets the deferred lambda notice that the window was deleted in the meantime.
        QPointer<QWidget> p = w;
        // With this object as the timer's context, the lambda does not run once the Testigo is
        // destroyed, so no look-in outlives it.
        QTimer::singleShot(0, this, [this, p, nivel, primera] {
            if (!p || !p->isVisible()) return;
            // The record is taken only on the first look; later look-ins only decide whether to
            // close.
            if (primera) {
                // As the user sees it: what the window asked of its layouts done.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                // Processing the layout requests can hide or delete the window, so it is checked
                // again before it is measured.
                if (!p || !p->isVisible()) return;
                const QRect marco = p->frameGeometry();
                const QLayout* l = p->layout();
                // The least frame is minimumSize plus the frame's margins (frame size minus inner
                // size). The asked-for height is 0 when the layout has no height-for-width, so
                // such windows always pass the height check.
                vistas.push_back({p->windowTitle().toStdString(), marco, p->minimumSize() + marco.size() - p->size(),
                                  p->height(),
                                  l && l->hasHeightForWidth() ? l->totalHeightForWidth(p->width()) : 0});
                abiertas_.push_back(p);
            }
            // A loop level above the one at showing means the opener has entered a nested loop to
            // wait for this window. Closing it ends that wait; otherwise the window is looked at
            // again on the next pass.
            if (QThread::currentThread()->loopLevel() > nivel)
                Cierra(p);
            else
                Revisa(p, nivel, false);
        });
    }
    // A dialog is rejected, which also ends its own exec loop; other windows get close().
    static void Cierra(QWidget* w) {
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
        // A window that keeps itself open on closing is put away all the same.
        if (w->isVisible()) w->hide();
    }

    // The main window, which the filter never records.
    const QWidget* principal_;
    // Every recorded window, kept for the closing of modeless ones.
    std::vector<QPointer<QWidget>> abiertas_;
};

// What the opening lambdas need. rutas refers to the session's paths, and testigo is set anew for
// each row before that row's opener runs.
struct Contexto {
    frmVondMain* principal;
    clDat* dat;
    const RutasDatos& rutas;
    // A sketch root with one urban municipality, none of its parcels drawn.
    croquis_prueba::RaizCroquis croquis;
    std::string municipio;
    DatMUN datosMunicipio;
    Testigo* testigo = nullptr;
};

// A tool window with the properties the main window gives, shown as it shows it.
void Herramienta(Contexto& c, ClaveHerramienta clave, bool modal) {
    // The window is created through the registry with the main window as parent. A failed
    // ASSERT_TRUE returns from this function, and the test records the failure.
    std::unique_ptr<VentanaHerramienta> v = Ventanas::Crea(clave, c.principal);
    ASSERT_TRUE(v);
    v->valCopyRight("Selvatro");
    v->valDat(c.dat);
    v->valDatActual(c.dat);
    v->valPathDatImag(c.rutas.PathDatImag);
    v->valPathDatGraf(c.rutas.PathDatGraf);
    v->valPathDatFmt(c.rutas.PathDatFmt);
    v->valPathDatSimb(c.rutas.PathDatSimb);
    v->valIcon(c.principal->windowIcon());
    if (modal) {
        // Blocks in the window's own loop until the Testigo, seeing the deeper loop level, rejects
        // or closes it.
        v->MuestraModal();
    } else {
        v->MuestraNoModal();
        // Lets the showing and the Testigo's first look-in run before the window is closed.
        QApplication::processEvents();
        // Closed while its opener still holds it, as the main window does.
        c.testigo->Cierra();
    }
}

// This overload serves keys whose factory takes a parent widget; the one below serves parentless
// keys. The key's type picks between them.
template <class F>
void Dialogo(Contexto& c, Ventanas::ClaveVentana<F, QWidget*> clave, const std::function<void(F&)>& muestra) {
    std::unique_ptr<F> d = Ventanas::Crea(clave, c.principal);
    ASSERT_TRUE(d);
    muestra(*d);
}

template <class F>
void Dialogo(Contexto&, Ventanas::ClaveVentana<F> clave, const std::function<void(F&)>& muestra) {
    std::unique_ptr<F> d = Ventanas::Crea(clave);
    ASSERT_TRUE(d);
    muestra(*d);
}

// One key of the registry. clave is matched against the names read from ClavesVentanas.h.
struct Fila {
    const char* clave;
    // How the program opens it; empty: the key makes no window of its own.
    std::function<void(Contexto&)> abre;
    const char* sinVentana = nullptr;  // why not
};

// Built anew at each call; the test walks the whole list once for each main-window place.
std::vector<Fila> Filas() {
    using namespace Ventanas;
    // Each helper turns a tool key into an opener that captures the key by value.
    const auto modal = [](ClaveHerramienta k) { return [k](Contexto& c) { Herramienta(c, k, true); }; };
    const auto noModal = [](ClaveHerramienta k) { return [k](Contexto& c) { Herramienta(c, k, false); }; };
    return {
        {"frmTpLog", modal(frmTpLog)},
        {"frmSpf", modal(frmSpf)},
        {"frmHerencia", modal(frmHerencia)},
        {"frmVondSpfInfo", modal(frmVondSpfInfo)},
        {"frmVondTFW", modal(frmVondTFW)},
        {"frmOrtos", modal(frmOrtos)},
        {"frmDatImag", modal(frmDatImag)},
        {"frmArchivos", modal(frmArchivos)},
        {"frmTabla", noModal(frmTabla)},
        {"frmRecDXF", noModal(frmRecDXF)},
        {"frmLeeDXF", noModal(frmLeeDXF)},
        {"frmRecSHPCat", noModal(frmRecSHPCat)},
        {"frmFDXF", noModal(frmFDXF)},
        {"frmFUrb", noModal(frmFUrb)},
        {"frmFRus", noModal(frmFRus)},
        {"frmFUrb2007", noModal(frmFUrb2007)},
        {"frmFRus2007", noModal(frmFRus2007)},
        {"frmRecUrb", noModal(frmRecUrb)},
        {"frmRecRus", noModal(frmRecRus)},
        {"frmRecUrb2007", noModal(frmRecUrb2007)},
        {"frmRecRus2007", noModal(frmRecRus2007)},
        {"frmReunion", noModal(frmReunion)},
        {"frmVondGenSb", noModal(frmVondGenSb)},
        {"frmElin", noModal(frmElin)},
        {"frmInfoAtrs", noModal(frmInfoAtrs)},
        {"frmFSimulaFXCC",
         [](Contexto& c) {
             Dialogo<DialogoPlantasGN>(c, frmFSimulaFXCC, [&](DialogoPlantasGN& d) {
                 d.valCopyRight("Selvatro");
                 d.valPathDatFmt(c.rutas.PathDatFmt);
                 d.valPathDatImag(c.rutas.PathDatImag);
                 d.valNombreArchivo(c.dat->NombreArchivo());
                 d.Muestra(c.principal);
             });
         }},
        {"frmRFXCC",
         [](Contexto& c) {
             Dialogo<DialogoImportacionFXCC>(c, frmRFXCC, [&](DialogoImportacionFXCC& d) {
                 d.valCopyRight("Selvatro");
                 d.valPathDatFmt(c.rutas.PathDatFmt);
                 d.valPathDatGen(c.rutas.PathDatGen);
                 d.valPathDatImag(c.rutas.PathDatImag);
                 d.valPathDatCroquis(c.rutas.PathDatCrq);
                 d.valCarpetaFXCC(c.rutas.PathDatFmt);
                 d.Muestra(c.principal);
             });
         }},
        {"frmAbrirImag",
         [](Contexto& c) {
             Dialogo<SelectorImagen>(c, frmAbrirImag, [&](SelectorImagen& s) {
                 s.Elige("", "Selvatro", c.rutas.PathDatImag, true, c.principal);
             });
         }},
        {"frmElinAtr",
         [](Contexto& c) {
             Dialogo<SelectorElin>(c, frmElinAtr, [&](SelectorElin& s) {
                 std::string eln;
                 s.Elige("Selvatro", eln, false, c.dat, c.principal);
             });
         }},
        {"frmOrtos",  // the orthophoto picker of the dialogs (key frmOrtosSelector)
         [](Contexto& c) {
             Dialogo<SelectorOrtofoto>(c, frmOrtosSelector, [&](SelectorOrtofoto& s) {
                 RegOrtofoto orto;
                 s.Elige(orto, "Selvatro", c.principal);
             });
         }},
        {"frmVondPtsRef",
         [](Contexto& c) {
             Dialogo<SelectorPuntosRef>(c, frmVondPtsRef, [&](SelectorPuntosRef& s) {
                 s.valCopyRight("Selvatro");
                 s.PonerPuntosRef(true, true, c.principal->Sesion().Estado.PuntosRef);
                 s.Muestra(c.principal);
             });
         }},
        {"frmCU1ElegirMun",
         [](Contexto& c) {
             Dialogo<EleccionMunicipioCroquis>(c, frmCU1ElegirMun, [&](EleccionMunicipioCroquis& d) {
                 d.valCopyRight("Selvatro");
                 d.valCopyVond("Quimbrel");
                 d.valPathDatCroquis(c.croquis.raiz);
                 d.PonMunicipio(28, 79, "A", 15);
                 d.Muestra(c.principal);
             });
         }},
        {"frmCU1ParcelaPlanta",
         [](Contexto& c) {
             Dialogo<EleccionParcelaCroquis>(c, frmCU1ParcelaPlanta, [&](EleccionParcelaCroquis& d) {
                 d.valCopyRight("Selvatro");
                 d.valPathDatCroquis(c.croquis.raiz);
                 d.PonContexto("", "", 28, 79, "A", 15, "MADRID", "MADRID", false, false);
                 d.Muestra(c.principal);
             });
         }},
        {"frmTopoCrq",
         [](Contexto& c) {
             Dialogo<DialogoRecalculoCroquis>(c, frmTopoCrq, [&](DialogoRecalculoCroquis& d) {
                 d.valCopyRight("Selvatro");
                 d.valPathParcelas(c.municipio + "/Croquis/");
                 d.valDatosMunicipio(c.datosMunicipio);
                 d.valParActual(nullptr);
                 d.Muestra(c.principal);
             });
         }},
        {"frmVondPtsMover",
         [](Contexto& c) {
             Dialogo<DialogoPuntosMover>(c, frmVondPtsMover, [](DialogoPuntosMover& d) {
                 d.valCopyRight("Selvatro");
                 d.Muestra();
             });
         }},
        {"frmVondCuadricula",
         [](Contexto& c) {
             Dialogo<DialogoCuadricula>(c, frmVondCuadricula, [](DialogoCuadricula& d) {
                 d.valCopyRight("Selvatro");
                 d.PonerParametros(false, false, 10, 10, 0, 0, 100, 100);
                 d.Muestra();
             });
         }},
        {"frmVondIncrem",
         [](Contexto& c) {
             Dialogo<DialogoIncremento>(c, frmVondIncrem, [](DialogoIncremento& d) {
                 d.valCopyRight("Selvatro");
                 d.valIncremento(0);
                 d.Muestra();
             });
         }},
        {"frmVondCirculo",
         [](Contexto& c) {
             Dialogo<DialogoCirculo>(c, frmVondCirculo, [](DialogoCirculo& d) {
                 d.valCopyRight("Selvatro");
                 d.valCirculo(1, 0, false);
                 d.Muestra();
             });
         }},
        {"frmVondMinuta",
         [](Contexto& c) {
             Dialogo<DialogoMinuta>(c, frmVondMinuta, [&](DialogoMinuta& d) {
                 d.valCopyRight("Selvatro");
                 d.valDat(c.dat);
                 d.Muestra();
             });
         }},
        {"frmVondBuscar",
         [](Contexto& c) {
             Dialogo<DialogoBuscar>(c, frmVondBuscar, [](DialogoBuscar& d) {
                 d.valCopyRight("Selvatro");
                 d.valTitulo("Buscar");
                 d.valValor("");
                 d.valLugar(5);
                 d.Muestra();
             });
         }},
        {"frmEstiloMUCAct",
         [](Contexto& c) {
             Dialogo<DialogoEstiloMUC>(c, frmEstiloMUCAct, [](DialogoEstiloMUC& d) {
                 d.valCopyRight("Selvatro");
                 d.PonerEstilo(0);
                 d.Muestra();
             });
         }},
        {"frmVondRaster",
         [](Contexto& c) {
             DatINI d;
             // This key is opened through EsperaPuntosReferencia with an empty DatINI, not through
             // Dialogo.
             EsperaPuntosReferencia(d, "Selvatro", {});
         }},
        {"frmVondMesAj",
         [](Contexto& c) {
             Dialogo<DialogoPuntosMesa>(c, frmVondMesAj, [&](DialogoPuntosMesa& d) {
                 DatINI ajuste;
                 d.Ejecuta(c.principal, "Selvatro", c.principal->Sesion().Gm.get(), ajuste, nullptr);
             });
         }},
        {"frmVerContenido",
         [](Contexto& c) {
             // Writes a minimal RTF file in PathDatGen so the viewer has something to load. The
             // viewer is shown only if valNombreArchivo accepts the file.
             const std::string ruta = c.rutas.PathDatGen + "manual.rtf";
             std::ofstream(ruta) << "{\\rtf1 Manual}";
             Dialogo<VisorDocumento>(c, frmVerContenido, [&](VisorDocumento& v) {
                 v.valCopyRight("Selvatro");
                 if (v.valNombreArchivo(ruta)) v.Muestra();
             });
         }},
        {"frmVondAcerca",
         [](Contexto& c) {
             Dialogo<DialogoAcerca>(c, frmVondAcerca, [](DialogoAcerca& d) {
                 d.valCopyRight("Selvatro");
                 d.valCopyVond("Quimbrel");
                 d.Carga();
                 d.Muestra();
             });
         }},
        {"frmInfoPath",
         [](Contexto& c) {
             Dialogo<DialogoCarpetaRaiz>(c, frmInfoPath, [](DialogoCarpetaRaiz& d) {
                 d.valCopyRight("Selvatro");
                 d.Muestra();
             });
         }},
        {"frmVondNuevo",
         [](Contexto& c) {
             Dialogo<DialogoNuevoGrafico>(c, frmVondNuevo, [](DialogoNuevoGrafico& d) {
                 d.valCopyRight("Selvatro");
                 d.valCopyVond("Quimbrel");
                 d.Muestra();
             });
         }},
        {"frmCod",
         [](Contexto& c) {
             Dialogo<EditorCodigos>(c, frmCod, [&](EditorCodigos& d) {
                 d.valCopyRight("Selvatro");
                 d.valDat(c.dat);
                 // Mostrar returns without waiting, so events are run and the window is closed
                 // inside the lambda, while the editor still exists.
                 d.Mostrar();
                 QApplication::processEvents();
                 c.testigo->Cierra();
             });
         }},
        {"frmCodSel",
         [](Contexto& c) {
             Dialogo<DialogoConjuntosCodigos>(c, frmCodSel, [&](DialogoConjuntosCodigos& d) {
                 d.valCopyRight("Selvatro");
                 d.valDat(c.dat);
                 d.Muestra();
             });
         }},
        {"frmCodSAct",
         [](Contexto& c) {
             Dialogo<DialogoConjuntoActual>(c, frmCodSAct, [](DialogoConjuntoActual& d) {
                 d.valCopyRight("Selvatro");
                 d.PonerSeleccion(1);
                 d.Muestra();
             });
         }},
        {"frmVondCodBotones",
         [](Contexto& c) {
             Dialogo<DialogoBotonesCodigos>(c, frmVondCodBotones, [&](DialogoBotonesCodigos& d) {
                 d.valCopyRight("Selvatro");
                 d.valDat(c.dat);
                 d.Muestra();
             });
         }},
        {"frmImag", {}, "a child window inside the main window's work area"},
        {"IDRef", {}, "the graphic window's reference image, drawn inside it"},
        {"CapasRef", {}, "the main window's reference layers, no window"},
        {"frmIDRef",
         [](Contexto& c) {
             Dialogo<DialogoIDRef>(c, frmIDRef, [](DialogoIDRef& d) {
                 d.valCopyRight("Selvatro");
                 d.PonerDatos(16777218, "", 0, false, true, 0, "");
                 d.Muestra();
             });
         }},
        {"frmIDFondo",
         [](Contexto& c) {
             Dialogo<DialogoIDFondo>(c, frmIDFondo, [](DialogoIDFondo& d) {
                 d.valCopyRight("Selvatro");
                 d.PonerDatos(16777218, "", true, 0, 0, 0, 1);
                 d.Muestra();
             });
         }},
        {"frmListIDRef",
         [](Contexto& c) {
             Dialogo<EditorListasIDRef>(c, frmListIDRef, [&](EditorListasIDRef& d) {
                 d.valCopyRight("Selvatro");
                 d.valPathDatImag(c.rutas.PathDatImag);
                 d.Muestra();
             });
         }},
        {"frmAGRef",
         [](Contexto& c) {
             Dialogo<DialogoAGRef>(c, frmAGRef, [](DialogoAGRef& d) {
                 d.valCopyRight("Selvatro");
                 d.PonerDatos(16777218, "", true, true, false, false, false, false, 0, false);
                 d.Muestra();
             });
         }},
        {"frmDatPlot",
         [](Contexto& c) {
             Dialogo<DialogoTrazado>(c, frmDatPlot, [&](DialogoTrazado& d) {
                 d.Muestra(c.dat, c.principal->Sesion().clP.get());
             });
         }},
    };
}

// The names of the keys of core/base/ClavesVentanas.h.
std::set<std::string> NombresDeClaves() {
    // The header is found through the test data path, two folders up.
    std::ifstream f(DatosPrueba("../../core/base/ClavesVentanas.h"));
    std::stringstream s;
    s << f.rdbuf();
    const std::string texto = s.str();
    std::set<std::string> nombres;
    // Captures the quoted name of each key written as ClaveVentana<...> name{"name"}; for example,
    // ClaveVentana<X> frmCod{"frmCod"} gives frmCod. A declaration whose template arguments hold a
    // '>' would not match.
    const std::regex clave(R"re(ClaveVentana<[^>]*>\s+\w+\{"(\w+)"\})re");
    for (auto it = std::sregex_iterator(texto.begin(), texto.end(), clave); it != std::sregex_iterator(); ++it)
        nombres.insert((*it)[1]);
    return nombres;
}

// Gives "x,y wxh": for example, QRect(33, 33, 733, 533) gives "33,33 733x533".
std::string Texto(const QRect& r) {
    std::ostringstream s;
    s << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    return s.str();
}

// The window's frame lies wholly inside the free area, and its inside is as
// tall as its layout needs at that width (a caption that wraps has the lines
// it wraps to).
::testing::AssertionResult DentroDelAreaLibre(const QRect& libre, const Testigo::Vista& v) {
    // The free area (0,24 1024x744) spans y 24 to 767, so a frame whose bottom row is 768 fails.
    // The height half fails when the layout asks for more than the inside is given.
    if (libre.contains(v.marco) && v.altoPedido <= v.alto) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << v.titulo << "\" " << Texto(v.marco) << ", least frame "
                                         << v.minimo.width() << "x" << v.minimo.height() << ", height "
                                         << v.alto << " for " << v.altoPedido;
}

}  // namespace

TEST(VentanasPrograma, CadaVentanaSeAbreDentroDeLaPantalla) {
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    // The small screen below its panel that this program runs on.
    ASSERT_EQ(libre, QRect(0, 24, 1024, 744));
    EntornoPrincipal e;
    AvisosQueCancelan cancela;
    // The previous prompt layer is kept so it can be restored after the block, once the main
    // window is gone.
    Avisos* previos = &avisos();
    InstalaAvisos(&cancela);
    // The default printer writes a file in the user's documents: the plot
    // dialog names it.
    e.impresora.nombre = "/home/tecnico.catastro/Documentos/Impresiones/quimbrel.pdf";
    RegistraVentanasPrograma(&e.impresora);
    {
        auto w = ArrancaConArchivo(e);
        // The main window at its first-start place and size.
        ASSERT_EQ(w->geometry(), QRect(33, 33, 733, 533));
        ASSERT_TRUE(w->Sesion().Dat);
        // The paths are bound by reference to the session's, which lives as long as the main
        // window in this block.
        Contexto c{w.get(), w->Sesion().Dat.get(), w->Sesion().Rutas};
        c.municipio = c.croquis.Municipio(28, 79, "A", 15, "MADRID");
        std::filesystem::create_directories(c.municipio + "/Croquis");
        // The .mun file carries the municipality folder's own name: a folder .../M holds
        // .../M/M.mun. An empty string from the reader means the read succeeded.
        ASSERT_EQ(LeeArchivoMunicipio(c.municipio + "/" + std::filesystem::path(c.municipio).filename().string() + ".mun",
                                      c.datosMunicipio),
                  "");
        std::set<std::string> vistas;
        // At its first-start place, then moved to the lower right of the screen.
        for (const QRect& lugar : {QRect(33, 33, 733, 533), QRect(281, 205, 733, 533)}) {
            w->setGeometry(lugar);
            QApplication::processEvents();
            for (const Fila& f : Filas()) {
                // Recorded even for rows without an opener, so that those keys also count as
                // covered.
                vistas.insert(f.clave);
                if (!f.abre) continue;
                // The main window is made the active one before each opening, as it is when the
                // user acts from it.
                w->activateWindow();
                QApplication::setActiveWindow(w.get());
                // A new Testigo for each row, so its records hold only that row's windows; at the
                // end of the iteration it is destroyed and its filter removed.
                Testigo testigo(w.get());
                c.testigo = &testigo;
                f.abre(c);
                QApplication::processEvents();
                // Closes any modeless window the opener left open before the next row starts.
                testigo.Cierra();
                EXPECT_FALSE(testigo.vistas.empty()) << f.clave << ": no window showed";
                for (const auto& v : testigo.vistas)
                    EXPECT_TRUE(DentroDelAreaLibre(libre, v)) << f.clave << ", main window at " << Texto(lugar);
            }
        }
        // Every key of the registry has its row.
        for (const std::string& n : NombresDeClaves()) EXPECT_TRUE(vistas.count(n)) << n << " has no row here";
    }
    // Restored only after the block has destroyed the main window that used the cancelling
    // prompts.
    InstalaAvisos(previos);
}

// The prompt layer's own windows, each as the program asks through it.
TEST(VentanasPrograma, LosAvisosSeAbrenDentroDeLaPantalla) {
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    // A plain widget at the first-start geometry stands in as the prompts' parent.
    QWidget principal;
    principal.setGeometry(33, 33, 733, 533);
    principal.show();
    principal.activateWindow();
    QApplication::setActiveWindow(&principal);
    AvisosQt real;
    real.FijaPadre(&principal);
    CarpetaPrueba dir;
    const std::vector<std::pair<const char*, std::function<void()>>> avisos = {
        {"mensaje",
         [&] {
             std::string texto = "No se pudieron crear estas carpetas de datos:";
             // Forty more lines make the message tall, so its fit on the small screen is checked.
             for (int i = 0; i < 40; ++i) texto += "\n/home/tecnico/Selvatro/DatGraf/municipio_" + std::to_string(i);
             real.Mensaje(texto, vbYesNoCancel + vbQuestion, "Quimbrel");
         }},
        {"entrada", [&] { std::string r; real.Entrada("Número de elemento:", "Buscar", "", r); }},
        {"abrir", [&] { DialogoArchivo d{.titulo = "ABRIR", .carpetaInicial = dir.Ruta()}; real.AbrirArchivo(d); }},
        {"guardar", [&] { DialogoArchivo d{.titulo = "GUARDAR", .carpetaInicial = dir.Ruta()}; real.GuardarArchivo(d); }},
        {"color", [&] { std::int32_t c = 0; real.EligeColor(0xFF, c); }},
    };
    for (const auto& [nombre, pide] : avisos) {
        // Each prompt runs its own modal loop; the Testigo rejects it from inside that loop, so
        // pide() returns.
        Testigo testigo(&principal);
        pide();
        // ASSERT stops the test at the first prompt that showed no window.
        ASSERT_FALSE(testigo.vistas.empty()) << nombre;
        for (const auto& v : testigo.vistas) EXPECT_TRUE(DentroDelAreaLibre(libre, v)) << nombre;
    }
    // The parent is cleared before the local widget it points to is destroyed.
    real.FijaPadre(nullptr);
}
