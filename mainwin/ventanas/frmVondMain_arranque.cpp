// Start-up, re-initialisation and shut-down of the main window.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/estado/PuntosReferencia.h"
#include "mainwin/EstadoDefecto.h"
#include "mainwin/ordenes/ComandosCodigos.h"
#include "sketch/defCroquis.h"
#include "mainwin/ventanas/frmVondEntrada.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

constexpr int TwipsPorPixel = 15;
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Buttons addressed by position (toolbar index in the table order).
enum { tbToolBar = 0, tbToolBar2 = 1, tbToolbar3 = 2, tbToolbar4 = 3, tbToolbar5 = 4, tbToolbar8 = 5 };

}  // namespace

Colocacion frmVondMain::Pantalla() const {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect r = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    return {r.x() * TwipsPorPixel, r.y() * TwipsPorPixel, r.width() * TwipsPorPixel, r.height() * TwipsPorPixel};
}

void frmVondMain::AplicaColocacion(const Colocacion& c) {
    setGeometry(c.Izquierda / TwipsPorPixel, c.Arriba / TwipsPorPixel, c.Ancho / TwipsPorPixel,
                c.Alto / TwipsPorPixel);
}

Colocacion frmVondMain::ColocacionActual() const {
    const QRect g = geometry();
    return {g.x() * TwipsPorPixel, g.y() * TwipsPorPixel, g.width() * TwipsPorPixel, g.height() * TwipsPorPixel};
}

void frmVondMain::MuestraRecientes() {
    Entrada("mnuArchivoBar3")->setVisible(false);
    for (int i = 1; i <= 3; ++i) {
        mnuArchivoMRU[i]->setVisible(false);
        mnuArchivoMRU[i]->setText(Q(Recientes[i - 1]));
        if (!Recientes[i - 1].empty()) {
            mnuArchivoMRU[i]->setVisible(true);
            Entrada("mnuArchivoBar3")->setVisible(true);
        }
    }
}

void frmVondMain::MDIForm_Load() {
    Ajustes& a = ajustes();
    Arrancando = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TimerGU->stop();
    for (const char* e : {"mnuAyudaTemas", "mnuArchivoNuevo", "mnuArchivoGuardar", "mnuArchivoImportar",
                          "mnuArchivoExportar", "mnuArchivoBar0"})
        Entrada(e)->setVisible(false);
    Boton(tbToolBar, 1)->setVisible(false);
    Boton(tbToolBar, 3)->setVisible(false);
    DesactivarBotones();
    const float t0 = static_cast<float>(sistema().HoraDelDia());
    TituloAplicacion = "Quimbrel";
    entrada_ = new frmVondEntrada(this);
    entrada_->show();
    sistema().ProcesaEventos();

    const std::string carpetaPrograma = defGeneral::QuitaBarraFinal(sistema().CarpetaPrograma());
    try {
        a.Guarda(AplicacionAjustes, SeccionInstal, "PathQuimbrel", carpetaPrograma);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(TituloAplicacion);
    }
    try {
        AplicaColocacion(LeeColocacion(a, Pantalla()));
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(TituloAplicacion);
    }
    try {
        Recientes = LeeRecientes(a);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(TituloAplicacion);
    }
    MuestraRecientes();
    PathPrograma = carpetaPrograma + "/quimbrel";

    carpetasFallidas_.clear();
    try {
        Rutas = PreparaCarpetasDatos(RaizDatos(TextoFamilia), a, carpetasFallidas_);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(TituloAplicacion);
    }
    setWindowTitle(Q(TituloAplicacion));
    static_cast<QWidget*>(picPBar->parentWidget())->show();
    EBarMensajeDefecto();
    if (!isVisible()) show();
    sistema().ProcesaEventos();

    TabletaEtiqueta = "-1";
    Boton(tbToolbar5, 23)->setChecked(true);
    Boton(tbToolbar5, 25)->setChecked(false);
    std::string texto = "Load";
    Inicializar(texto);
    try {
        defCroquis::CargaTablasCroquis();
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(TituloAplicacion);
    }

    // At least 3 seconds from the start, or until midnight when it comes first.
    const float transcurrido = static_cast<float>(sistema().HoraDelDia()) - t0;
    if (transcurrido < 3 && transcurrido >= 0)
        sistema().Espera(std::min<double>(3.0 - transcurrido, 86400.0 - t0));
    if (entrada_) {
        entrada_->hide();
        sistema().ProcesaEventos();
        delete entrada_.data();
    }
    QApplication::restoreOverrideCursor();
    ActivarComandos();

    auto documento = [&](const char* nombre) {
        const std::string ruta = carpetaPrograma + "/" + nombre;
        return defGeneral::ExisteArchivo(ruta) ? ruta : std::string();
    };
    PathManual = documento("ManualQuimbrel_30.rtf");
    Entrada("mnuAyudaTemas")->setVisible(!PathManual.empty());
    PathHistorico = documento("HistoricoQuimbrel_30.rtf");
    Entrada("mnuAyudaHistorico")->setVisible(!PathHistorico.empty());
    PathAyudaNuevo = documento("AyudaNuevoQuimbrel_30.rtf");
    Entrada("mnuAyudaArchivoNuevo")->setVisible(false);

    // The tablet configuration and test program beside the executable.
    PathPruebaMesa = documento("prVondt");
    const bool mesa = !PathPruebaMesa.empty();
    Boton(tbToolbar5, 23)->setVisible(mesa);
    Boton(tbToolbar5, 24)->setVisible(mesa);
    for (const char* e : {"mnuVerOpcionesMesa", "mnuVerOpcionesPuntero", "mnuVerOpcionesBar0"})
        Entrada(e)->setVisible(mesa);
    if (!mesa) {
        TabletaEtiqueta = "-1";
        Boton(tbToolbar5, 23)->setChecked(true);
    }
    Arrancando = false;

    if (!carpetasFallidas_.empty())
        avisos().Mensaje(MensajeCarpetasFallidas(carpetasFallidas_), vbExclamation + vbOKOnly, TituloAplicacion);

    const std::string ruta = ArchivoLineaComandos();
    if (ruta.empty()) return;
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    if (!Dat) {
        avisos().Pitido();
        return;
    }
    AbrirArchivoGrafico(ruta, false);
}

void frmVondMain::Inicializar(std::string& texto) {
    if (texto != "Load") EBarMensaje("Inicializando...");
    // The window of the document about to be replaced never outlives it.
    DescargaGrafica();
    EsperaRaster = false;
    HayImagen = false;
    ImagenActual.clear();
    ImagenPedida.clear();
    FactorEscala = 1.0;
    UltimoValorBuscar.clear();
    UltimoLugarBuscar = 5;
    progreso_.Final();
    PonerModoVisualizacion(true);
    ModoSoloConsulta = false;
    EBarCoordenadas(0, 0, 0, 0);
    paneles_[1]->setText(QStringLiteral("Coordenadas"));
    paneles_[2]->setText(QString());
    paneles_[3]->setText(Q("  " + SubcadenaCaracteres(TextoFamilia, 0, 8) + "  "));
    Menus["mnuInfo"]->setTitle(Q("&" + SubcadenaCaracteres(TextoFamilia, 0, 8)));
    TituloAplicacion = defGeneral::QuitaBlancos(SubcadenaCaracteres(TextoCopyVond, 0, 8));
    setWindowTitle(Q(TituloAplicacion));
    texto.clear();
    for (const char* e : {"mnuVerImagen", "mnuVerCroquisCatastral"}) {
        Entrada(e)->setChecked(false);
        Entrada(e)->setEnabled(false);
    }
    if (QAction* cc = Boton(tbToolBar, "CC")) cc->setChecked(false);
    Entrada("mnuVerOpcionesCarpeta")->setEnabled(true);
    Entrada("mnuVerOpcionesDatImag")->setEnabled(true);
    const bool archivo = !ModoSoloConsulta;
    for (const char* e :
         {"mnuArchivoNuevo", "mnuArchivoGuardar", "mnuArchivoImportar", "mnuArchivoExportar", "mnuArchivoBar0"})
        Entrada(e)->setVisible(archivo);
    Boton(tbToolBar, 1)->setVisible(archivo);
    Boton(tbToolBar, 3)->setVisible(archivo);
    {
        const int guarda = GuardaCodigo;
        GuardaCodigo = 1;
        cboCodigo->clear();
        GuardaCodigo = guarda;
    }
    cboCodigo->setEnabled(false);
    CodigoActual.clear();
    CodigoAnterior.clear();
    EnAtributos = 0;
    GuardaCodigo = 0;

    Gm = std::make_unique<clMath>();
    clP = std::make_unique<clPlot>(impresora_);
    try {
        clP->PonerTitulo(TextoFamilia);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(TituloAplicacion);
    }
    DescargaTexto();
    frmTexto = new frmVondText(this);
    frmTexto->valCopyRight(TextoFamilia);
    {
        QMdiSubWindow* s = mdiArea->addSubWindow(frmTexto);
        s->setAttribute(Qt::WA_DeleteOnClose);
        s->setWindowTitle(frmTexto->windowTitle());
        s->hide();
    }
    Entrada("mnuVerTexto")->setChecked(false);
    Entrada("mnuVerOpcionesVisNorte")->setChecked(true);
    Dat = std::make_unique<clDat>();
    Dat->FijaOcultaUrbana(false);
    Dat->FijaOcultaRustica(false);
    DatRef.reset();
    DatCaratula.reset();
    DatAux.reset();
    TabletaEtiqueta = "-1";
    Boton(tbToolbar5, 23)->setChecked(true);
    Boton(tbToolbar5, 25)->setChecked(false);
    ValoresCodigoDefecto();
    EBarMensajeDefecto();
}

void frmVondMain::DescargaTexto() {
    // Released without its events: the window that made it is the one
    // throwing it away.
    if (!frmTexto) return;
    QWidget* subventana = frmTexto->parentWidget();
    frmVondText* t = frmTexto.data();
    frmTexto = nullptr;
    t->setParent(nullptr);
    delete t;
    delete subventana;
}

void frmVondMain::ValoresCodigoDefecto() {
    ValAnt = ValoresAnterioresDefecto(EstiloMUC);
    EstiloMUCLibre = 44;
    // The graphic window's record, when there is one, takes the reset values.
    Estado = fGraf ? fGraf->Motor().valEstado() : EstadoVentana{};
    bool muc = false;
    if (Dat && Dat->Inicializado()) {
        const std::int16_t e = Dat->EstiloInicial();
        muc = e == 22 || e == 33 || e == 44 || e == 55 || e == 66;
    }
    ValoresEstadoDefecto(Estado, muc);
    try {
        CargarPuntosRef(Estado.PuntosRef);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(TituloAplicacion);
    }
    if (fGraf) {
        fGraf->Motor().valEstado(Estado);
        fGraf->Motor().valDibujarVertices(false);
        fGraf->Motor().valDibujarExtremos(false);
    }
    Entrada("mnuVerOpcionesVisVertices")->setChecked(false);
    Boton(tbToolbar4, 12)->setChecked(false);
    Entrada("mnuModificarVerExtremos")->setChecked(false);
    Boton(tbToolbar4, 13)->setChecked(false);
    if (Dat) Dat->FijaDibujarVertices(false);
    if (fGraf) {
        fGraf->Motor().valEstado(Estado);
        fGraf->Motor().valDibujarVertices(false);
        fGraf->Motor().valDibujarExtremos(false);
    }
    DesactivarBotonesEstiloMUC();
    LeeBotonesCodigos(Sesion(), *this);
    ActualizarModos();
}

void frmVondMain::DesactivarBotonesEstiloMUC() {
    for (const char* k : {"D2UR", "D2RU", "D2LB"}) {
        QAction* b = Boton(tbToolBar2, k);
        b->setChecked(false);
        b->setEnabled(false);
    }
}

void frmVondMain::DesactivarMenus() {
    for (auto& [nombre, m] : Menus) m->menuAction()->setEnabled(false);
}

void frmVondMain::ActivarMenus() {
    for (auto& [nombre, m] : Menus) m->menuAction()->setEnabled(true);
}

void frmVondMain::DesactivarBotones() {
    for (std::size_t b = 0; b < Barras.size(); ++b) {
        for (int i = 1; QAction* a = Boton(static_cast<int>(b), i); ++i)
            if (!qobject_cast<QWidgetAction*>(a)) a->setEnabled(false);
        Barras[b]->setEnabled(false);
    }
    DesactivarMenus();
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
}

void frmVondMain::ActivarComandos() {
    ActivarMenus();
    for (std::size_t b = 0; b < Barras.size(); ++b) {
        Barras[b]->setEnabled(true);
        // The code box keeps its own state (it is enabled only with codes to offer).
        for (int i = 1; QAction* a = Boton(static_cast<int>(b), i); ++i)
            if (!qobject_cast<QWidgetAction*>(a)) a->setEnabled(true);
    }
    for (int b : {tbToolbar3, tbToolbar4, tbToolbar5}) Boton(b, 1)->setEnabled(false);
    for (int i = 1; i <= 3; ++i) Boton(tbToolbar8, i)->setEnabled(false);
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
}

void frmVondMain::MDIForm_Unload() {
    if (descargado_) return;
    descargado_ = true;
    Ajustes& a = ajustes();
    try {
        if (!isMinimized()) GuardaColocacion(a, ColocacionActual());
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(TituloAplicacion);
    }
    try {
        std::array<std::string, 3> mru;
        for (int i = 1; i <= 3; ++i) mru[i - 1] = mnuArchivoMRU[i]->text().toStdString();
        GuardaRecientes(a, mru);
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado(TituloAplicacion);
    }
    defGeneral::CambiaDirectorio(defGeneral::UnidadDeRuta(Rutas.PathDatGraf));
}

void frmVondMain::closeEvent(QCloseEvent* e) {
    bool cerrar = false;
    try {
        cerrar = PuedeCerrar();
    } catch (const ErrorSistema& x) {
        avisos().Mensaje(x.what(), vbCritical, TituloAplicacion);
        cerrar = false;
    } catch (...) {
        AvisaErrorInesperado(TituloAplicacion, "closeEvent");
        cerrar = false;
    }
    if (!cerrar) {
        e->ignore();
        return;
    }
    MDIForm_Unload();
    e->accept();
}
