// The code list editor: construction, the list page, closing and keys.
#include "codes/ventanas/frmCodEd.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "codes/ventanas/AyudasVentana.h"
#include "codes/ventanas/BuscadorCodigos.h"
#include "codes/ventanas/MuestraVentana.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Avisos.h"

using namespace ayudas;

namespace {

// The program's title, which the captions of its windows begin with.
constexpr const char* TituloAplicacion = "Quimbrel";

// Twips to pixels at 96 dpi.
int Px(int twips) { return twips / 15; }

}  // namespace

// Pages are made in the order of the titles, so index 0 is the list page, 1 is General, and 2 to 5
// are the definition pages that Mostrar hides.
frmCodEd::frmCodEd(QWidget* padre) : QWidget(padre, Qt::Window) {
    // Delete-on-close is set here; CreaEditorCodigos turns it off again, so that the editor lives
    // until its holder lets it go.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("frmCodEd");
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab");
    const char* titulos[] = {"Códigos", "General", "Líneas", "Símbolos", "Anotaciones", "Recintos"};
    for (int i = 0; i < 6; ++i) {
        auto* p = new QWidget;
        p->setObjectName(QString("Ficha%1").arg(i));
        tabs_->addTab(p, QString::fromUtf8(titulos[i]));
    }
    ConstruyeFichaCodigos(tabs_->widget(0));
    ConstruyeFichaGeneral(tabs_->widget(1));
    ConstruyeFichaLinea(tabs_->widget(2));
    ConstruyeFichaSimbolo(tabs_->widget(3));
    ConstruyeFichaTexto(tabs_->widget(4));
    ConstruyeFichaTrama(tabs_->widget(5));

    picDibujo_ = new QLabel(this);
    picDibujo_->setObjectName("picDibujo");
    // Sizes are given in twips and turned into pixels by Px: 6735 / 15 = 449 pixels wide and 615 /
    // 15 = 41 high.
    picDibujo_->setFixedSize(Px(6735), Px(615));
    picDibujo_->setFrameShape(QFrame::Panel);
    picDibujo_->setFrameShadow(QFrame::Sunken);
    lblCopyRight_ = new QLabel(this);
    lblCopyRight_->setObjectName("lblCopyRight");
    // The foot button only asks the window to close; closeEvent decides whether the close goes
    // ahead.
    cmdAceptar_ = new QPushButton("&Cerrar", this);
    cmdAceptar_->setObjectName("cmdAceptar");
    connect(cmdAceptar_, &QPushButton::clicked, this, [this] { close(); });

    auto* pie = new QHBoxLayout;
    pie->addWidget(picDibujo_);
    pie->addStretch(1);
    pie->addWidget(lblCopyRight_);
    pie->addWidget(cmdAceptar_);
    auto* v = new QVBoxLayout(this);
    v->addWidget(tabs_, 1);
    v->addLayout(pie);

    connect(tabs_->tabBar(), &QTabBar::tabBarClicked, this, [this](int) {
        // The tab is changed by the click itself; re-apply it once that is done.
        QMetaObject::invokeMethod(this, [this] { ReaplicaFicha(); }, Qt::QueuedConnection);
    });

    // The filter goes on the window and on every child that exists at this point, so widgets
    // created later do not get the Return and Escape handling.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    resize(Px(14500), Px(7400));
}

frmCodEd::~frmCodEd() = default;

// Gives "Quimbrel-Códigos", which is also the title of this window's message boxes and of its
// search.
std::string frmCodEd::Titulo() const { return std::string(TituloAplicacion) + "-Códigos"; }

void frmCodEd::MuestraError(const std::exception& e, const std::string& sufijo) {
    MuestraErrorCodigos(e, sufijo, Titulo());
}

// ---- Construction of the list page ------------------------------------------

void frmCodEd::ConstruyeFichaCodigos(QWidget* p) {
    // MuestraDatosCodigo finds the two swatches and the description label by object name, so those
    // names must stay as set here.
    auto* actual = new QGroupBox("Actual", p);
    cboActual_ = new QComboBox(actual);
    cboActual_->setObjectName("cboActual");
    cboActual_->setMinimumWidth(Px(2400));
    auto* colorV = new QLabel(actual);
    colorV->setObjectName("picCColorV");
    auto* colorP = new QLabel(actual);
    colorP->setObjectName("picCColorP");
    for (QLabel* l : {colorV, colorP}) {
        l->setFixedSize(Px(400), Px(300));
        l->setFrameShape(QFrame::Box);
        l->setAutoFillBackground(true);
    }
    auto* desc = new QLabel(actual);
    desc->setObjectName("lblDescActual");
    desc->setMinimumWidth(Px(3000));
    auto* ha = new QHBoxLayout(actual);
    ha->addWidget(cboActual_);
    ha->addWidget(colorV);
    ha->addWidget(colorP);
    ha->addWidget(desc, 1);

    auto* buscar = new QGroupBox("Buscar", p);
    txtBuscar_ = new QLineEdit(buscar);
    txtBuscar_->setObjectName("txtBuscar");
    cmdBuscar_ = new QPushButton("&Buscar", buscar);
    cmdBuscar_->setObjectName("cmdBuscar");
    auto* hb = new QHBoxLayout(buscar);
    hb->addWidget(txtBuscar_);
    hb->addWidget(cmdBuscar_);

    // The twelve columns match the twelve texts of defCodigos::FilaLista; columns 2 to 6 are
    // centred in both the header and the rows.
    lista_ = new QTreeWidget(p);
    lista_->setObjectName("ListView");
    lista_->setRootIsDecorated(false);
    lista_->setUniformRowHeights(true);
    lista_->setAllColumnsShowFocus(true);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    const char* columnas[] = {"Código", "Tipo",   "S1",    "S2",       "S3",         "S4",
                              "Bq",     "ColorP", "ColorI", "Nivel", "Detalles", "Descripción"};
    // Widths are in twips, one per column, in the same order as the titles.
    const int anchos[] = {2000, 1450, 425, 425, 425, 425, 425, 900, 900, 600, 6000, 2400};
    QStringList cabecera;
    for (const char* c : columnas) cabecera << QString::fromUtf8(c);
    lista_->setHeaderLabels(cabecera);
    for (int i = 0; i < 12; ++i) {
        lista_->setColumnWidth(i, Px(anchos[i]));
        if (i >= 2 && i <= 6) lista_->headerItem()->setTextAlignment(i, Qt::AlignCenter);
    }
    lista_->header()->setSectionsClickable(true);
    // No sort indicator shows until the first header click, where ListView_ColumnClick turns it
    // on.
    lista_->header()->setSortIndicatorShown(false);

    auto* botones = new QHBoxLayout;
    const std::pair<const char*, const char*> nombres[] = {{"cmdAñadir", "&Añadir"},
                                                          {"cmdModificar", "&Modificar"},
                                                          {"cmdBorrar", "Bo&rrar"},
                                                          {"cmdSelec", "&Seleccionar"},
                                                          {"cmdImprimir", "Im&primir"}};
    for (const auto& [nombre, texto] : nombres) {
        auto* b = new QPushButton(QString::fromUtf8(texto), p);
        b->setObjectName(QString::fromUtf8(nombre));
        botones->addWidget(b);
    }
    botones->addStretch(1);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(actual, 3);
    arriba->addWidget(buscar, 1);
    auto* v = new QVBoxLayout(p);
    v->addLayout(arriba);
    v->addWidget(lista_, 1);
    v->addLayout(botones);

    // activated fires only on a user's choice, so the selections made in code elsewhere do not
    // come back here.
    connect(cboActual_, &QComboBox::activated, this, [this](int) { cboActual_Click(); });
    connect(lista_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* f, int) { ListView_ItemClick(f); });
    connect(lista_->header(), &QHeaderView::sectionClicked, this, [this](int c) { ListView_ColumnClick(c); });
    // The search works only through these callbacks: it reads and writes valCodigo_ by reference,
    // filters by this editor's permitted types, reports on the status bar when eventos_ is set,
    // and hands a found entry to cboActual_Click as if the user had chosen it.
    BuscadorCodigos::Ventana vb;
    vb.Documento = [this] { return dat_; };
    vb.LeeCodigoActual = [this] { LeeCodigoActual(); };
    vb.NumCodigos = [this] { return numCodigos_; };
    vb.Codigo = [this]() -> std::string& { return valCodigo_; };
    vb.Admitido = [this](std::int16_t t) { return TipoPermitido(t); };
    vb.Mensaje = [this](const std::string& t) {
        if (eventos_) eventos_->EBarMensaje(t);
    };
    vb.ListaElegida = [this] { cboActual_Click(); };
    vb.Titulo = Titulo();
    buscador_ = std::make_unique<BuscadorCodigos>(std::move(vb), cboActual_, txtBuscar_, cmdBuscar_);
    connect(txtBuscar_, &QLineEdit::textChanged, this, [this] { buscador_->TextoCambiado(); });
    connect(cmdBuscar_, &QPushButton::clicked, this, [this] { buscador_->Busca(); });
    // Control looks the buttons up by the object names given above, so each name in nombres must
    // match its lookup here.
    connect(Control<QPushButton>("cmdAñadir"), &QPushButton::clicked, this, [this] { cmdAñadir_Click(); });
    connect(Control<QPushButton>("cmdModificar"), &QPushButton::clicked, this, [this] { cmdModificar_Click(); });
    connect(Control<QPushButton>("cmdBorrar"), &QPushButton::clicked, this, [this] { cmdBorrar_Click(); });
    connect(Control<QPushButton>("cmdSelec"), &QPushButton::clicked, this, [this] { cmdSelec_Click(); });
    connect(Control<QPushButton>("cmdImprimir"), &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
}

// ---- Opening ------------------------------------------------------------------

void frmCodEd::Mostrar() {
    // A document must be set with valDat before showing; without one, an std::invalid_argument
    // leaves before any widget is touched.
    if (!dat_) throw std::invalid_argument("frmCodEd: sin documento (valDat)");
    {
        // The hourglass lives to the end of this block, so the last Eventos call below runs with
        // the normal pointer.
        Reloj reloj;
        Ignora([&] { setWindowTitle(Q(Titulo())); });
        Ignora([&] { move(0, 0); });
        Ignora([&] { lblCopyRight_->setText(TextoCopyRight(copyRight_)); });
        Ignora([&] {
            txtBuscar_->clear();
            buscador_->Reinicia();
            cmdBuscar_->setEnabled(false);
        });
        // On opening, only the list and General pages stay visible, and the list page is current.
        for (int i = 2; i <= 5; ++i) tabs_->setTabVisible(i, false);
        tabs_->setCurrentIndex(0);
        if (!isVisible()) show();
        Eventos();
        Ignora([&] { muestra_.Inicia(picDibujo_, dat_->ColorFondo(), copyRight_); });
        muestra_.FijaIcono(windowIcon());
        // The document is put into code-editing mode here; closeEvent takes it out again.
        Ignora([&] { dat_->FijaEdicionCodigos(true); });
        añadiendo_ = false;
        fichaActual_ = -1;

        // The code named in valCodigo_ is looked up, and an empty name or one the document lacks
        // falls back to the first code.
        Ignora([&] {
            if (valCodigo_.empty()) dat_->PrimerCodigo();
            else if (!dat_->BuscaCodigo(valCodigo_)) dat_->PrimerCodigo();
        });
        Ignora([&] { LeeCodigoActual(); });
        // When the code reached is of a type this editor does not show, the document is walked
        // from its first code to the first permitted one; if none is found, the editor acts as an
        // empty list, with no count and no name.
        Ignora([&] {
            if (numCodigos_ > 0 && !TipoPermitido(regTrabajo_.Tipo)) {
                bool hay = dat_->PrimerCodigo();
                while (hay && !TipoPermitido(dat_->TipoCodigo())) hay = dat_->SiguienteCodigo();
                if (hay) {
                    LeeCodigoActual();
                } else {
                    numCodigos_ = 0;
                    valCodigo_.clear();
                }
            }
        });
        Ignora([&] { CargaSimbolosUsuario(); });
        CambiarFicha(0, false);
        Eventos();
    }
    Eventos();
}

// ---- The current code ------------------------------------------------------------

void frmCodEd::LeeCodigoActual() {
    // LeeCodigoDocumento fills the count, the working record and the name together; with no codes
    // the record keeps its previous contents, so callers check numCodigos_ first.
    LeeCodigoDocumento(*dat_, numCodigos_, regTrabajo_, valCodigo_);
    MensajeCodigoActual();
}

void frmCodEd::MensajeCodigoActual() {
    if (eventos_) eventos_->EBarMensaje(TextoCodigoActual(numCodigos_, valCodigo_));
}

// Swatches, description and sample of the working record.
void frmCodEd::MuestraActual() {
    MuestraDatosCodigo(this, &regTrabajo_);
    DibujaMuestra();
}

void frmCodEd::SeleccionaEnCombo(const std::string& nombre) {
    if (PonEntradaDeCodigo(cboActual_, nombre)) cboActual_Click();
}

void frmCodEd::SeleccionaFila(const std::string& nombre) {
    const auto filas = lista_->findItems(Q(nombre), Qt::MatchFixedString, 0);
    if (filas.isEmpty()) return;
    lista_->scrollToItem(filas.front());
    lista_->setCurrentItem(filas.front());
}

// Each step runs inside paso, which shows its own error and lets the following steps go on, so a
// failing step does not stop the rest.
void frmCodEd::PresentaCodigos() {
    auto paso = [&](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            MuestraError(e, " (PresentaCodigos)");
        }
    };
    std::string primero;
    paso([&] {
        const QSignalBlocker bloqueo(cboActual_);
        cboActual_->clear();
        std::vector<std::pair<QString, int>> nombres;
        // ordinal numbers the permitted codes in document order before sorting, so each combo
        // entry carries its document position. primero keeps the first permitted name in document
        // order, not in sorted order.
        int ordinal = 0;
        for (bool hay = dat_->PrimerCodigo(); hay; hay = dat_->SiguienteCodigo()) {
            if (!TipoPermitido(dat_->TipoCodigo())) continue;
            const std::string n = dat_->NombreCodigo();
            if (primero.empty()) primero = n;
            nombres.emplace_back(Q(n), ++ordinal);
        }
        OrdenaPares(nombres);
        for (const auto& [texto, ordinal] : nombres) cboActual_->addItem(texto, ordinal);
    });
    // With no permitted codes, the combo gets a single "(Lista vacía)" entry carrying -1, the
    // table is emptied and the editor's code state is cleared.
    if (cboActual_->count() == 0) {
        paso([&] {
            const QSignalBlocker bloqueo(cboActual_);
            cboActual_->addItem("(Lista vacía)", -1);
            cboActual_->setCurrentIndex(0);
        });
        lista_->clear();
        numCodigos_ = 0;
        valCodigo_.clear();
        MuestraDatosCodigo(this, nullptr);
        paso([&] { muestra_.Limpia(); });
        tabs_->setCurrentIndex(0);
        MensajeCodigoActual();
        return;
    }
    // LlenaListaCodigos leaves regTrabajo_ holding the last listed record, so the document is
    // placed again and LeeCodigoActual rereads the current record before it is shown.
    paso([&] { LlenaListaCodigos(valCodigo_); });
    paso([&] {
        // If the current code is gone or not permitted, this falls back to the first permitted
        // code in document order, and then to the document's first code.
        bool hay = dat_->BuscaCodigo(valCodigo_) && TipoPermitido(dat_->TipoCodigo());
        if (!hay) hay = dat_->BuscaCodigo(primero);
        if (!hay) dat_->PrimerCodigo();
    });
    paso([&] { LeeCodigoActual(); });
    paso([&] { MuestraActual(); });
    paso([&] { SeleccionaEnCombo(valCodigo_); });
    tabs_->setCurrentIndex(0);
    MensajeCodigoActual();
}

// The loop writes each listed record into regTrabajo_ as it goes, and a row that fails to build is
// skipped while the rest still appear.
void frmCodEd::LlenaListaCodigos(const std::string& seleccionar) {
    Reloj reloj;
    lista_->clear();
    Eventos();
    bool hay = false;
    Ignora([&] { hay = dat_->PrimerCodigo(); });
    if (!hay) return;
    int filas = 0;
    std::vector<QTreeWidgetItem*> nuevas;
    for (; hay; hay = dat_->SiguienteCodigo()) {
        Ignora([&] {
            if (!TipoPermitido(dat_->TipoCodigo())) return;
            regTrabajo_ = dat_->DatosCodigo();
            const auto fila = defCodigos::FilaLista(regTrabajo_);
            QStringList textos;
            for (const auto& t : fila) textos << Q(t);
            auto* f = new QTreeWidgetItem(textos);
            for (int i = 2; i <= 6; ++i) f->setTextAlignment(i, Qt::AlignCenter);
            lista_->addTopLevelItem(f);
            // Pending events run once, when the twelfth row has been added, so the window can
            // repaint while the remaining rows are built.
            if (++filas == 12) Eventos();
        });
    }
    Ignora([&] { SeleccionaFila(seleccionar); });
}

// Returns true, after a warning, when the working record's type is not one this editor shows; a
// permitted type returns false with no message.
bool frmCodEd::RecogeFichaCodigos() {
    if (TipoPermitido(regTrabajo_.Tipo)) return false;
    avisos().Mensaje("El Código Actual no es válido.\nDebe elegir uno válido o\nañadirlo a la lista.",
                     vbOKOnly + vbExclamation, Titulo());
    return true;
}

// A combo choice places the document on the chosen name. A code of a type not shown here gives a
// beep and puts the document back on the previous code. The sample and table row follow only when
// there are codes.
void frmCodEd::cboActual_Click() {
    if (cboActual_->currentIndex() < 0) {
        avisos().Pitido();
        return;
    }
    try {
        const std::string anterior = valCodigo_;
        if (!dat_->BuscaCodigo(S(cboActual_->currentText()))) return;
        LeeCodigoActual();
        if (!TipoPermitido(regTrabajo_.Tipo)) {
            avisos().Pitido();
            dat_->BuscaCodigo(anterior);
            LeeCodigoActual();
        }
        if (numCodigos_ > 0) {
            MuestraActual();
            SeleccionaFila(valCodigo_);
        }
    } catch (const std::exception& e) {
        MuestraError(e);
    }
}

// Choosing a row places the document on the name in column 0; SeleccionaEnCombo then moves the
// combo to it and runs cboActual_Click, which places and reads that code again.
void frmCodEd::ListView_ItemClick(QTreeWidgetItem* fila) {
    if (!fila) return;
    try {
        if (!dat_->BuscaCodigo(S(fila->text(0)))) return;
        LeeCodigoActual();
        MuestraActual();
        SeleccionaEnCombo(valCodigo_);
    } catch (const std::exception& e) {
        MuestraError(e);
    }
}

void frmCodEd::ListView_ColumnClick(int columna) {
    // Each header click flips one shared order flag, so consecutive clicks on any columns
    // alternate between descending and ascending.
    ordenDescendente_ = !ordenDescendente_;
    const Qt::SortOrder orden = ordenDescendente_ ? Qt::DescendingOrder : Qt::AscendingOrder;
    lista_->sortItems(columna, orden);
    lista_->header()->setSortIndicatorShown(true);
    lista_->header()->setSortIndicator(columna, orden);
}

// ---- Search -----------------------------------------------------------------------


// ---- Adding, modifying and deleting ------------------------------------------------

void frmCodEd::cmdAñadir_Click() {
    // nombre is passed back to the prompt on each round, so a name turned down for length or as a
    // duplicate is given to the next prompt.
    std::string nombre;
    try {
        for (;;) {
            avisos().Pitido();
            std::string respuesta;
            if (!avisos().Entrada("Introduzca hasta un máximo de\n16 caracteres alfanuméricos para\nel nuevo código.",
                                  "Añadir Código", nombre, respuesta))
                return;
            nombre = defGeneral::QuitaBlancos(respuesta);
            if (nombre.empty()) return;
            // A name longer than 16 characters, as counted by LongitudCaracteres, asks again
            // without a message.
            if (LongitudCaracteres(nombre) > 16) continue;
            // For a duplicate name, OK tries again and any other answer gives up adding.
            if (dat_->BuscaCodigoNombre(nombre)) {
                if (avisos().Mensaje("El código " + nombre + " ya existe en la lista.\nPruebe con otro.",
                                     vbOKCancel + vbExclamation, Titulo()) != vbOK)
                    return;
                continue;
            }
            break;
        }
        // The new record starts from the name and the previous working record. A name used earlier
        // and then deleted takes its original type when that type is shown here, before the type's
        // initial values are applied.
        regTrabajo_ = defCodigos::CodigoNuevo(nombre, regTrabajo_);
        std::int32_t indice = -1;
        std::int16_t estilo = 0;
        const std::int16_t usado = dat_->IndiceCodigo(nombre, indice, estilo);
        if (usado != 0 && TipoPermitido(usado)) {
            regTrabajo_.Tipo = usado;
            avisos().Mensaje("El Código " + nombre +
                                 " ya se utilizó en la digitalización y\nposteriormente fué eliminado. Sólo es "
                                 "posible añadirlo\nbajo el Tipo original: " +
                                 defGraf::NombreTipoCodigo(usado),
                             vbOKOnly, Titulo());
        }
        defCodigos::ValoresIniciales(regTrabajo_, opciones_.AnularCatastro);
        // Once the code is in the document, añadiendo_ marks it, so that closing from a definition
        // page deletes it again.
        dat_->AñadeCodigo(regTrabajo_);
        añadiendo_ = true;
        LeeCodigoActual();
        CambiarFicha(1, true);
    } catch (const std::exception& e) {
        MuestraError(e);
        añadiendo_ = false;
        Ignora([&] { LeeCodigoActual(); });
        fichaActual_ = -1;
        CambiarFicha(0, false);
    }
}

void frmCodEd::cmdModificar_Click() {
    if (numCodigos_ < 1) {
        avisos().Pitido();
        return;
    }
    CambiarFicha(1, true);
}

void frmCodEd::cmdBorrar_Click() {
    if (numCodigos_ < 1) {
        avisos().Pitido();
        return;
    }
    try {
        // A failed delete is shown, but the code is still reread and the list page redisplayed, so
        // the window matches the document either way.
        dat_->BorraCodigo(true);
    } catch (const std::exception& e) {
        MuestraError(e);
    }
    Ignora([&] { LeeCodigoActual(); });
    fichaActual_ = -1;
    CambiarFicha(0, false);
    MensajeCodigoActual();
}

// ---- Closing and keys -------------------------------------------------------------

void frmCodEd::closeEvent(QCloseEvent* e) {
    // Once unloaded, or without a document, any close is accepted at once.
    if (descargado_ || !dat_) {
        e->accept();
        return;
    }
    // While the Cerrar button is disabled, the close is refused with a beep.
    if (!cmdAceptar_->isEnabled()) {
        avisos().Pitido();
        e->ignore();
        return;
    }
    // Leaving from a definition page asks first. A code being added is deleted from the document,
    // and the editor goes back to the list page before closing.
    if (tabs_->currentIndex() != 0) {
        const std::string texto = std::string(añadiendo_ ? "Actualmente está añadiendo el código "
                                                         : "Actualmente está modificando el código ") +
                                  valCodigo_ + "\n¿Realmente desea salir de " + Titulo() + "?";
        if (avisos().Mensaje(texto, vbOKCancel + vbExclamation, Titulo()) != vbOK) {
            e->ignore();
            return;
        }
        if (añadiendo_) {
            añadiendo_ = false;
            Ignora([&] { dat_->BorraCodigo(false); });
        }
        Ignora([&] { LeeCodigoActual(); });
        CambiarFicha(0, false);
    }
    // The opener hears the final current code before the document leaves code-editing mode.
    // descargado_ is set before Final, so a close arriving during Final is accepted at once, and
    // dat_ is cleared only after Final.
    if (eventos_) eventos_->NuevoCodigo(valCodigo_);
    Eventos();
    // Unloading: the document leaves its code-editing mode.
    descargado_ = true;
    Ignora([&] { dat_->FijaEdicionCodigos(false); });
    if (eventos_) eventos_->Final();
    dat_ = nullptr;
    muestra_.Termina();
    e->accept();
}

// Only key presses are handled. Return and Enter move the focus to the next control, except inside
// multi-line text boxes, where the editor gets them.
bool frmCodEd::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(objeto, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        if (qobject_cast<QPlainTextEdit*>(objeto) || qobject_cast<QTextEdit*>(objeto)) return false;
        focusNextChild();
        return true;
    }
    // Escape is always consumed: on a definition page it runs cmdRecuperar_Click, and on the list
    // page it does nothing.
    if (k->key() == Qt::Key_Escape) {
        if (tabs_->currentIndex() > 0) cmdRecuperar_Click();
        return true;
    }
    return QWidget::eventFilter(objeto, e);
}
