// The Herramientas menu: the tool windows of other folders, the cadastral
// reference of a point, the topology, area and inheritance calculations and
// the two reports of the stored surface calculation. The entries of the
// family menu and of this one are made here as well.
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "mainwin/Herramientas.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

enum { tbToolbar4 = 3 };
void Y() { sistema().ProcesaEventos(); }
const char* const TituloRefCat = "Cálculo de Referencia Catastral";
const char* const PreguntaCalcular = "No hay cálculo de superficies.\r\n¿ Desea calcular ahora ?";

}  // namespace

// ---- Tool windows ----

void frmVondMain::mnuHerramientasEdOrto_Click() { avisos().Pitido(); }

std::unique_ptr<VentanaHerramienta> frmVondMain::PreparaHerramienta(
    ClaveHerramienta ventana, QAction* propia, const std::string& texto, bool esperas,
    const std::function<void(VentanaHerramienta&)>& propiedades) {
    if (propia) {
        propia->setEnabled(false);
        Paso([&] { mnuInfoAnular_Click(); });
        Paso([&] { mnuInfoAnular_Click(); });
        Paso([&] { PonerModoVisualizacion(true); });
    }
    EBarMensaje(texto);
    if (esperas) {
        Y();
        Y();
    }
    std::unique_ptr<VentanaHerramienta> v;
    Paso([&] { v = Ventanas::Crea(ventana, nullptr); });
    if (!v) {
        avisos().Pitido();  // the window is not part of this program yet
        return v;
    }
    Paso([&] {
        propiedades(*v);
        v->valIcon(windowIcon());
    });
    return v;
}

void frmVondMain::LanzaModal(ClaveHerramienta ventana, const char* entrada, const std::string& texto,
                             const std::function<void(VentanaHerramienta&)>& propiedades) {
    QAction* propia = entrada ? Entrada(entrada) : nullptr;
    // G5: while the window is open a second call does nothing at all.
    if (propia && !propia->isEnabled()) return;
    std::unique_ptr<VentanaHerramienta> v = PreparaHerramienta(ventana, propia, texto, propia, propiedades);
    if (v) Paso([&] { v->MuestraModal(); });
    if (propia) {
        Y();
        Y();
    }
    v.reset();
    if (propia) propia->setEnabled(true);
    EBarMensajeDefecto();
}

void frmVondMain::LanzaNoModal(ClaveHerramienta ventana, const char* entrada, const std::string& texto, bool esperas,
                               std::unique_ptr<VentanaHerramienta>& destino,
                               const std::function<void(VentanaHerramienta&)>& propiedades,
                               void (frmVondMain::*final)()) {
    QAction* propia = Entrada(entrada);
    if (!propia->isEnabled()) return;
    destino = PreparaHerramienta(ventana, propia, texto, esperas, propiedades);
    if (!destino) {
        // Nothing to wait for: the entry comes back at once.
        (this->*final)();
        return;
    }
    destino->AlFinal = [this, final] { (this->*final)(); };
    destino->EBarMensaje = [this](const std::string& t) { EBarMensaje(t); };
    VentanaHerramienta* v = destino.get();
    Paso([&] { v->MuestraNoModal(); });
    if (esperas) {
        Y();
        Y();
    }
}

namespace {
// The window that raised its Final goes once its event has returned.
void Suelta(std::unique_ptr<VentanaHerramienta>& v) {
    if (!v) return;
    VentanaHerramienta* p = v.release();
    p->AlFinal = nullptr;
    QMetaObject::invokeMethod(
        qApp, [p] { delete p; }, Qt::QueuedConnection);
}
}  // namespace

void frmVondMain::mnuHerramientasTFW_GEO_Click() {
    std::string carpeta = Rutas.PathDatImag;
    if (!carpeta.empty() && carpeta.back() != '/') carpeta += '/';
    LanzaModal(Ventanas::frmVondTFW, nullptr, "Cambio TFW,JGW,SDW,ERS <> GEO", [&](VentanaHerramienta& v) {
        v.valCopyRight(TextoFamilia);
        v.valPathDatImag(carpeta);
    });
}

void frmVondMain::mnuHerramientasRefOrto_Click() {
    LanzaModal(Ventanas::frmOrtos, "mnuHerramientasRefOrto", "Referencias de Ortofotos", [&](VentanaHerramienta& v) {
        v.valCopyRight(TextoFamilia);
        v.valSoloConsulta(ModoSoloConsulta);
    });
}

void frmVondMain::mnuHerramientasListasSLV_Click() {
    LanzaModal(Ventanas::frmArchivos, "mnuHerramientasListasSLV", "Listas de Archivos Gráficos Selvatro (.slv)",
               [&](VentanaHerramienta& v) {
                   v.valCopyRight(TextoFamilia);
                   v.valSoloConsulta(ModoSoloConsulta);
                   v.ValAnularCatastro(false);
               });
}

void frmVondMain::mnuHerramientasTablas_Click() {
    const bool abierta = !Entrada("mnuHerramientasTablas")->isEnabled();
    LanzaNoModal(
        Ventanas::frmTabla, "mnuHerramientasTablas", "Tablas de transformación de códigos", false, frmTab,
        [&](VentanaHerramienta& v) {
            v.valCopyRight(TextoFamilia);
            v.valSemillaTab("");
            v.valSoloConsulta(ModoSoloConsulta);
        },
        &frmVondMain::frmTab_Final);
    if (!abierta && frmTab) Paso([&] { frmTab->Inicio(); });
}

void frmVondMain::frmTab_Final() {
    Entrada("mnuHerramientasTablas")->setEnabled(true);
    Suelta(frmTab);
    EBarMensajeDefecto();
    if (fGraf) Paso([&] { fGraf->Motor().Cancela(); });
}

void frmVondMain::mnuHerramientasEntLineales_Click() {
    LanzaNoModal(
        Ventanas::frmElin, "mnuHerramientasEntLineales", "Entidades Lineales", true, fElin,
        [&](VentanaHerramienta& v) {
            v.valCopyRight(TextoFamilia);
            v.valSoloConsulta(ModoSoloConsulta);
            if (HayArchivo()) v.valDat(Dat.get());
        },
        &frmVondMain::fElin_Final);
}

void frmVondMain::fElin_Final() {
    Suelta(fElin);
    Entrada("mnuHerramientasEntLineales")->setEnabled(true);
    EBarMensajeDefecto();
    if (fGraf) Paso([&] { fGraf->Motor().Cancela(); });
}

void frmVondMain::CierraHerramientas() {
    const std::pair<std::unique_ptr<VentanaHerramienta> frmVondMain::*, void (frmVondMain::*)()> abiertas[] = {
        {&frmVondMain::frmTab, &frmVondMain::frmTab_Final},
        {&frmVondMain::fElin, &frmVondMain::fElin_Final},
        {&frmVondMain::fInfoAtrs, &frmVondMain::fInfoAtrs_Final},
    };
    for (const auto& [miembro, final] : abiertas) {
        std::unique_ptr<VentanaHerramienta>& v = this->*miembro;
        if (!v) continue;
        Paso([&] {
            if (QWidget* ventana = v->Ventana()) ventana->close();
        });
        // Its Final, raised by the close, released it; otherwise (a window
        // that raised none, or refused) it goes the same way here.
        if (v) Paso([&] { (this->*final)(); });
    }
}

void frmVondMain::mnuHerramientasInfoAtrs_Click() {
    // The read-only answer comes first, even with the report already open.
    if (!Puerta(G6)) return;
    LanzaNoModal(
        Ventanas::frmInfoAtrs, "mnuHerramientasInfoAtrs", "Informe de atributos", false, fInfoAtrs,
        [&](VentanaHerramienta& v) {
            v.valCopyRight(TextoFamilia);
            v.valHayArchivoExterior(true);
        },
        &frmVondMain::fInfoAtrs_Final);
}

void frmVondMain::fInfoAtrs_Final() {
    Entrada("mnuHerramientasInfoAtrs")->setEnabled(true);
    Suelta(fInfoAtrs);
    EBarMensajeDefecto();
}

// ---- Topology and surfaces ----

void frmVondMain::CorridaCalculo(ClaveHerramienta dialogo, const char* entrada, const std::string& texto,
                                 bool topologia, const std::function<bool()>& previas,
                                 const std::function<void()>& despues) {
    if (!Puerta(G6)) return;
    QAction* propia = Entrada(entrada);
    if (!propia->isEnabled()) {
        avisos().Pitido();
        return;
    }
    const bool abierto = HayArchivo();
    std::int16_t filtro = 0;
    if (abierto) {
        filtro = Dat->ModoVisualizacion();
        if (previas && !previas()) return;
    }
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] { mnuInfoAnular_Click(); });
    Y();
    Y();
    if (HayArchivo() && Dat->Modificado()) {
        Paso([&] { GuardarArchivoGrafico(true); });
        Y();
        Y();
        // The dialog would read a file on disk older than the drawing.
        bool sinGuardar = true;
        Paso([&] { sinGuardar = HayArchivo() && Dat->Modificado(); });
        if (sinGuardar) {
            EBarMensajeDefecto();
            return;
        }
    }
    Paso([&] { PonerModoVisualizacion(true); });
    propia->setEnabled(false);
    EBarMensaje(texto);
    if (fGraf) Paso([&] { fGraf->Motor().valNoDibujar(true); });
    std::unique_ptr<VentanaHerramienta> d;
    Paso([&] { d = Ventanas::Crea(dialogo, this); });
    if (d) {
        Paso([&] {
            d->valCopyRight(TextoFamilia);
            if (HayArchivo()) d->valDatActual(Dat.get());
            d->valIcon(windowIcon());
        });
        Paso([&] { d->MuestraModal(); });
    } else {
        avisos().Pitido();  // no dialog registered
    }
    if (abierto && HayArchivo()) Paso([&] { Dat->FijaModoVisualizacion(filtro); });
    if (topologia) Paso([&] { ActualizarBotonesFiltro(); });
    if (fGraf) Paso([&] { fGraf->Motor().valNoDibujar(false); });
    bool abrir = false;
    std::string destino;
    if (d) {
        Paso([&] {
            abrir = d->valAbrirDestino();
            if (abrir) destino = d->valDestino();
        });
    }
    d.reset();
    EBarMensajeDefecto();
    if (fGraf) Paso([&] { fGraf->Motor().Cancela(); });
    propia->setEnabled(true);
    Y();
    Y();
    bool existe = false;
    if (abrir) Paso([&] { existe = defGeneral::Existe(destino); });
    bool hayDocumento = static_cast<bool>(Dat);
    std::string nombre;
    if (HayArchivo()) Paso([&] { nombre = Dat->NombreArchivo(); });
    switch (DecideDestino(abrir, existe, hayDocumento, HayArchivo(), nombre, destino)) {
        case DestinoCalculo::Pitido:
            avisos().Pitido();
            return;
        case DestinoCalculo::Abrir:
            Paso([&] { AbrirArchivoGrafico(destino, false); });
            break;
        case DestinoCalculo::Nada:
            break;
    }
    if (despues) Paso(despues);
}

void frmVondMain::mnuHerramientasTpLog_Click() {
    CorridaCalculo(Ventanas::frmTpLog, "mnuHerramientasTpLog", "Cálculo topológico en líneas...", true, nullptr,
                   nullptr);
}

void frmVondMain::mnuHerramientasSpfCalculo_Click() {
    auto previas = [this] {
        if (Dat->HaySuperficies() && fGraf) {
            Paso([&] { Estado = fGraf->Motor().valEstado(); });
            if (Estado.SupVisibles) {
                // The report goes off before the calculation, without a redraw.
                Paso([&] { fGraf->Motor().valNoDibujar(true); });
                Paso([&] { mnuHerramientasSpfSelvatro_Click(); });
                if (fGraf) Paso([&] { fGraf->Motor().valNoDibujar(false); });
            }
        }
        return true;
    };
    auto despues = [this] {
        Y();
        Y();
        Paso([&] { mnuHerramientasSpfInfoTop_Click(); });
        if (fGraf) Paso([&] { Estado = fGraf->Motor().valEstado(); });
        if (!Estado.SupVisibles) Paso([&] { mnuHerramientasSpfSelvatro_Click(); });
    };
    CorridaCalculo(Ventanas::frmSpf, "mnuHerramientasSpfCalculo", "Cálculo de superficies...", false, previas,
                   despues);
}

void frmVondMain::mnuHerramientasSpfHerencia_Click() {
    auto previas = [this] {
        const char* titulo = "Cálculo de errores de herencia";
        const std::int16_t filtro = Dat->ModoVisualizacion();
        if (!Dat->HaySuperficies()) {
            if (avisos().Mensaje(PreguntaCalcular, vbYesNo + vbQuestion, titulo) != vbYes) return false;
            mnuHerramientasSpfCalculo_Click();
        }
        // The calculation may have opened another file, or none.
        if (!HayArchivo()) return false;
        if (!Dat->HaySuperficies()) {
            avisos().Mensaje("¡ No hay cálculo de superficies !", vbExclamation, titulo);
            Paso([&] { Dat->FijaModoVisualizacion(filtro); });
            return false;
        }
        if (Dat->SuperficiesDesfasadas())
            avisos().Mensaje("¡ Hubo modificaciones posteriores que pueden invalidar el cálculo de superficies !",
                             vbExclamation, titulo);
        return true;
    };
    CorridaCalculo(Ventanas::frmHerencia, "mnuHerramientasSpfHerencia", "Cálculo de errores de herencia...", false,
                   previas, nullptr);
}

void frmVondMain::MarcaInformeGrafico(bool marcado) {
    Entrada("mnuHerramientasSpfSelvatro")->setChecked(marcado);
    if (QAction* b = Boton(tbToolbar4, "InfoSpf")) b->setChecked(marcado);
}

void frmVondMain::OfreceCalculoSuperficies(const std::string& titulo) {
    if (avisos().Mensaje(PreguntaCalcular, vbYesNo + vbQuestion, titulo) == vbYes) mnuHerramientasSpfCalculo_Click();
}

void frmVondMain::mnuHerramientasSpfSelvatro_Click() {
    if (!HayArchivo()) {
        MarcaInformeGrafico(false);
        return;
    }
    if (!Dat->HaySuperficies()) {
        MarcaInformeGrafico(false);
        OfreceCalculoSuperficies("Informe Gráfico de Superficies");
        return;
    }
    if (fGraf) Estado = fGraf->Motor().valEstado();
    MarcaInformeGrafico(!Estado.SupVisibles);
    Estado.SupVisibles = Entrada("mnuHerramientasSpfSelvatro")->isChecked();
    if (Estado.SupVisibles) {
        std::unique_ptr<VentanaHerramienta> d = Ventanas::Crea(Ventanas::frmVondSpfInfo, nullptr);
        if (d) {
            std::int32_t n = 0;
            std::vector<std::int16_t> niveles;
            Dat->NivelesSuperficies(n, niveles);
            d->valCopyRight(TextoFamilia);
            d->InicioInforme(Estado.SupNivel, Estado.SupGrosor, Estado.SupOpcion, Estado.SoloSuperficies, n, niveles);
            EBarMensaje("Parámetros del Informe Gráfico de Superficies.");
            d->MuestraModal();
            d->FinalInforme(Estado.SupNivel, Estado.SupGrosor, Estado.SupOpcion, Estado.SoloSuperficies);
        }
    }
    if (fGraf) {
        fGraf->Motor().valEstado(Estado);
        fGraf->Motor().ReDibuja();
    }
}

void frmVondMain::mnuHerramientasSpfInfoTop_Click() {
    if (!HayArchivo()) return;
    if (!Dat->HaySuperficies()) {
        OfreceCalculoSuperficies("Informe Topológico de Superficies");
        return;
    }
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] { mnuInfoAnular_Click(); });
    Y();
    // TextNuevo shows the window.
    TextNuevo(Dat->InformeSuperficies());
    TextFont("", 0, false);
    TextInicio();
    Y();
}
