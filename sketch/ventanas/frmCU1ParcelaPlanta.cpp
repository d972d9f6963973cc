/*
 * The parcel and floor chooser dialog. PonContexto and, optionally, PonParcelasVisibles are called
 * before Muestra. Muestra runs Form_Load, which checks the normas value and the municipality
 * folder, lists the parcel folders, fills cboParcela and selects a parcel. Selecting a parcel
 * reads its floor codes into cboExist, and the selected floor decides whether the copy frame is
 * enabled. Each action button stores a code in accion_ and closes the dialog. Every close passes
 * through done into Cierra, which restores the given parcel and floor on cancel or otherwise saves
 * the chosen parcel to the settings. LeeEleccion and LeeParcelasVisibles then hand the result
 * back.
 */
#include "sketch/ventanas/frmCU1ParcelaPlanta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"
#include "sketch/EleccionCroquis.h"
#include "sketch/defCroquis.h"

using defGeneral::FormatoNumeroFijo;
using defGeneral::Mayusculas;
using defGeneral::QuitaBlancos;

namespace {
// Rows beyond which the parcel list stops growing.
constexpr int MaxFilasParcelas = 32764;

// Auto-default is turned off, so a button that gets focus in the dialog does not become the one
// Enter presses.
QPushButton* Boton(const char* texto, const char* nombre, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
}
}  // namespace

frmCU1ParcelaPlanta::frmCU1ParcelaPlanta(QWidget* padre) : DialogoCroquis(padre) {
    setObjectName("frmCU1ParcelaPlanta");
    setWindowTitle("Croquis Catastrales");
    QFont negrita("Arial", 9);
    negrita.setBold(true);

    FrameMunicipio = new QGroupBox("Carpeta de Croquis Catastrales", this);
    lblMun = new QLabel(FrameMunicipio);
    lblMun->setObjectName("lblMun");
    QFont negritaMun("Arial");
    negritaMun.setBold(true);
    lblMun->setFont(negritaMun);
    lblImportar = new QLabel("( Importar carpeta en formato FXCC / FXCU1 / FXCR en menú Archivo \\ Importar ).",
                             FrameMunicipio);
    cmdCambiarMun = Boton("Ca&mbiar", "cmdCambiarMun", FrameMunicipio);
    cmdQuitarMun = Boton("Quita&r", "cmdQuitarMun", FrameMunicipio);
    auto* gMun = new QGridLayout(FrameMunicipio);
    gMun->addWidget(lblMun, 0, 0, 2, 1);
    gMun->addWidget(lblImportar, 2, 0);
    gMun->addWidget(cmdCambiarMun, 0, 1);
    gMun->addWidget(cmdQuitarMun, 1, 1);
    gMun->setColumnStretch(0, 1);

    FrameRefCat = new QGroupBox("Referencia Catastral de la Parcela", this);
    lblParcela = new QLabel("Parcelas existentes:", FrameRefCat);
    lblParcela->setObjectName("lblParcela");
    cboParcela = new QComboBox(FrameRefCat);
    cboParcela->setObjectName("cboParcela");
    cboParcela->setFont(negrita);
    cboParcela->setMinimumWidth(200);
    lblBuscar = new QLabel("Búsqueda de Parcela:", FrameRefCat);
    txtBuscar = new QLineEdit(FrameRefCat);
    txtBuscar->setObjectName("txtBuscar");
    txtBuscar->setFont(negrita);
    cmdBuscar = Boton("&Buscar", "cmdBuscar", FrameRefCat);
    auto* gPar = new QGridLayout(FrameRefCat);
    gPar->addWidget(lblParcela, 0, 0, 1, 2);
    gPar->addWidget(cboParcela, 1, 0, 1, 2);
    gPar->addWidget(lblBuscar, 2, 0, 1, 2);
    gPar->addWidget(txtBuscar, 3, 0);
    gPar->addWidget(cmdBuscar, 3, 1);

    FrameRefPlanta = new QGroupBox("Código de Planta", this);
    lblExist = new QLabel("Plantas existentes:", FrameRefPlanta);
    lblExist->setObjectName("lblExist");
    cboExist = new QComboBox(FrameRefPlanta);
    cboExist->setObjectName("cboExist");
    cboExist->setFont(negrita);
    auto* gPl = new QVBoxLayout(FrameRefPlanta);
    gPl->addWidget(lblExist);
    gPl->addWidget(cboExist);
    gPl->addStretch(1);

    FrameCopiar = new QGroupBox("Destino de Copiar Planta General", this);
    optUrbana = new QRadioButton("Parcelario FICC de Urbana.", FrameCopiar);
    optUrbana->setObjectName("optUrbana");
    optRustica = new QRadioButton("Parcelario FICC de Rústica.", FrameCopiar);
    optRustica->setObjectName("optRustica");
    optRustSpr = new QRadioButton("Parcelario FICC Rústica (sólo subparcelas).", FrameCopiar);
    optRustSpr->setObjectName("optRustSpr");
    optRustDisem = new QRadioButton("Parcelario FICC Rústica (diseminado).", FrameCopiar);
    optRustDisem->setObjectName("optRustDisem");
    chkCopiar = new QCheckBox("Copiar GN borrando el interior en el parcelario.", FrameCopiar);
    chkCopiar->setObjectName("chkCopiar");
    chkCopiar->setChecked(true);
    cmdCopiar = Boton("Copiar Planta General &GN", "cmdCopiar", FrameCopiar);
    auto* gCop = new QGridLayout(FrameCopiar);
    gCop->addWidget(optUrbana, 0, 0);
    gCop->addWidget(optRustica, 1, 0);
    gCop->addWidget(optRustSpr, 2, 0);
    gCop->addWidget(optRustDisem, 3, 0);
    gCop->addWidget(chkCopiar, 1, 1);
    gCop->addWidget(cmdCopiar, 2, 1);

    FrameFunciones = new QGroupBox("Funciones Generales", this);
    cmdListado = Boton("&Listado de Parcelas y Plantas", "cmdListado", FrameFunciones);
    cmdImprimir = Boton("&Imprimir Croquis", "cmdImprimir", FrameFunciones);
    cmdVisQuitar = Boton("&Quitar Croquis Actual", "cmdVisQuitar", FrameFunciones);
    cmdVisualizar = Boton("&Visualizar Croquis", "cmdVisualizar", FrameFunciones);
    QFont negritaBoton = cmdVisualizar->font();
    negritaBoton.setBold(true);
    cmdVisualizar->setFont(negritaBoton);
    auto* gFun = new QGridLayout(FrameFunciones);
    gFun->addWidget(cmdListado, 0, 0);
    gFun->addWidget(cmdImprimir, 1, 0);
    gFun->addWidget(cmdVisQuitar, 0, 1);
    gFun->addWidget(cmdVisualizar, 1, 1);

    cmdCancel = Boton("&Cancelar", "cmdCancel", this);
    lblCopyRight = new QLabel(this);

    auto* medio = new QHBoxLayout;
    medio->addWidget(FrameRefCat, 3);
    medio->addWidget(FrameRefPlanta, 2);
    auto* pie = new QHBoxLayout;
    pie->addWidget(lblCopyRight);
    pie->addStretch(1);
    pie->addWidget(cmdCancel);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(FrameMunicipio);
    todo->addLayout(medio);
    todo->addWidget(FrameCopiar);
    todo->addWidget(FrameFunciones);
    todo->addLayout(pie);

    // Tab order: Visualizar, Quitar Croquis Actual, Cancelar, Cambiar,
    // Quitar, the parcel list and its search, the floors, the copy, Listado,
    // Imprimir.
    ordenTab_ = {cmdVisualizar, cmdVisQuitar, cmdCancel,  cmdCambiarMun, cmdQuitarMun, cboParcela,
                 txtBuscar,     cmdBuscar,    cboExist,   optUrbana,     optRustica,   optRustSpr,
                 optRustDisem,  chkCopiar,    cmdCopiar,  cmdListado,    cmdImprimir};
    // Chains each control to the next. Form_Load walks the same ordenTab_ list to place the first
    // focus, so adding a control here affects both.
    for (std::size_t i = 1; i < ordenTab_.size(); ++i) setTabOrder(ordenTab_[i - 1], ordenTab_[i]);

    // Programmatic setCurrentIndex calls also reach these handlers. That is why SeleccionaParcela
    // and SeleccionaPlanta call the handler directly when the row does not change.
    connect(cboParcela, &QComboBox::currentIndexChanged, this, [this] { cboParcela_Click(); });
    connect(cboExist, &QComboBox::currentIndexChanged, this, [this] { cboExist_Click(); });
    connect(txtBuscar, &QLineEdit::textChanged, this, [this] { txtBuscar_Change(); });
    connect(cmdBuscar, &QPushButton::clicked, this, [this] {
        // The search position lives in posicion_. txtBuscar_Change and Form_Load reset it to -1,
        // so the search starts again from the top.
        BuscaEnLista(cboParcela, txtBuscar, cmdBuscar, posicion_, "ninguna parcela", "más parcelas",
                     "BuscarParcela");
    });
    // A radio button stores its type code in tipo_ only when it becomes checked. For example,
    // checking optRustSpr sets tipo_ to 23, and the button losing its check leaves tipo_ as it
    // was.
    const std::pair<QRadioButton*, std::int16_t> tipos[] = {
        {optUrbana, 1}, {optRustica, 22}, {optRustSpr, 23}, {optRustDisem, 21}};
    for (const auto& [opcion, tipo] : tipos)
        connect(opcion, &QRadioButton::toggled, this, [this, tipo = tipo](bool marcada) {
            if (marcada) tipo_ = tipo;
        });
    // Action codes per button: Cambiar 1, Quitar (municipality) 2, Visualizar 3, Imprimir 4,
    // Listado 6, Quitar Croquis Actual 7. Copiar gives 5 through cmdCopiar_Click.
    connect(cmdCambiarMun, &QPushButton::clicked, this, [this] { Accion(1); });
    connect(cmdQuitarMun, &QPushButton::clicked, this, [this] { Accion(2); });
    connect(cmdVisualizar, &QPushButton::clicked, this, [this] { Accion(3); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { Accion(4); });
    connect(cmdCopiar, &QPushButton::clicked, this, [this] { cmdCopiar_Click(); });
    connect(cmdListado, &QPushButton::clicked, this, [this] { Accion(6); });
    connect(cmdVisQuitar, &QPushButton::clicked, this, [this] {
        // With no current sketch this only beeps. Form_Load also disables the button in that case.
        if (hayCroquis_)
            Accion(7);
        else
            avisos().Pitido();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // Cancel puts back the parcel and floor that were given and clears the action before
        // closing.
        parcela_ = parcelaDada_;
        planta_ = plantaDada_;
        accion_ = 0;
        cancelado_ = true;
        close();
    });
    InstalaTeclas();
}

void frmCU1ParcelaPlanta::PonContexto(const std::string& parcela, const std::string& planta, std::int16_t codDel,
                                      std::int16_t codMun, const std::string& idInt, std::int16_t normas,
                                      const std::string& nombreDelegacion, const std::string& nombreMunicipio,
                                      bool soloVisualizacion, bool hayCroquis) {
    // The given floor is upper-cased and stripped of blanks. A code that EsCodigoPlanta rejects
    // becomes "GN", so plantaDada_ always holds an accepted code or "GN".
    plantaDada_ = Mayusculas(QuitaBlancos(planta));
    if (!defCroquis::EsCodigoPlanta(plantaDada_)) plantaDada_ = "GN";
    parcelaDada_ = ReferenciaDadaCroquis(parcela, codDel, codMun);
    codDel_ = codDel;
    codMun_ = codMun;
    idInt_ = IdIntCroquis(idInt);
    normas_ = normas;
    nombreDelegacion_ = nombreDelegacion;
    nombreMunicipio_ = nombreMunicipio;
    soloVisualizacion_ = soloVisualizacion;
    hayCroquis_ = hayCroquis;
}

// A non-empty list here makes Form_Load skip reading the parcel folders from disk.
void frmCU1ParcelaPlanta::PonParcelasVisibles(const std::vector<std::string>& parcelas) { parcelas_ = parcelas; }

void frmCU1ParcelaPlanta::Muestra(QWidget* dueño) {
    // When Form_Load refuses the municipality it has already set action 1 and run Cierra, so the
    // dialog is never shown.
    if (Form_Load()) MuestraModal(dueño);
}

void frmCU1ParcelaPlanta::LeeEleccion(bool& cancelado, std::int16_t& accion, std::int16_t& tipo, bool& borrarInterior,
                                      std::string& parcela, std::string& planta, bool& listaNueva) {
    // Repeats Cierra's restore, so a cancelled dialog always reports action 0 with the given
    // parcel and floor, whether or not Cierra ran.
    if (cancelado_) {
        accion_ = 0;
        parcela_ = parcelaDada_;
        planta_ = plantaDada_;
    }
    cancelado = cancelado_;
    accion = accion_;
    tipo = tipo_;
    borrarInterior = borrarInterior_;
    parcela = parcela_;
    planta = planta_;
    listaNueva = listaNueva_;
}

void frmCU1ParcelaPlanta::LeeParcelasVisibles(std::vector<std::string>& parcelas) { parcelas = parcelas_; }

bool frmCU1ParcelaPlanta::Form_Load() {
    Reloj reloj;
    const std::string del = FormatoNumeroFijo(codDel_, 2, 0), mun = FormatoNumeroFijo(codMun_, 3, 0);
    setWindowTitle(Q("Quimbrel - Croquis Catastrales - " + del + "." + mun + "." + idInt_ + " - " + nombreMunicipio_));
    lblMun->setText(Q("Delegación: " + del + "   " + nombreDelegacion_ + "\nMunicipio: " + mun + "   " +
                      nombreMunicipio_ + "\nId: " + idInt_ + "\n"));
    FrameMunicipio->setTitle("Carpeta de Croquis Catastrales CC (Croquis de Plantas CU1)");
    lblCopyRight->setText(Q(AplicacionCroquis(copyRight_)));
    // Any normas value other than 15 is refused. The dialog reports action 1 (the same code as
    // Cambiar) as not cancelled, so the caller is asked for another municipality.
    if (normas_ != 15) {
        avisos().Pitido();
        Aviso("Error: Normas no son de Urbana.", vbExclamation);
        accion_ = 1;
        cancelado_ = false;
        Cierra();
        return false;
    }
    const std::string carpeta = defCroquis::ResuelveRutaSinMayusculas(
        raiz_ + NombreCarpetaMunicipio(codDel_, codMun_, idInt_, normas_));
    // A missing folder or a negative code takes the same refusal path as the wrong normas value.
    if (!defGeneral::ExisteCarpeta(carpeta) || codDel_ < 0 || codMun_ < 0) {
        avisos().Pitido();
        Aviso("Error: no se encontró el municipio " + carpeta + " " + nombreMunicipio_, vbExclamation);
        accion_ = 1;
        cancelado_ = false;
        Cierra();
        return false;
    }
    // Runs before the Croquis subfolder path is resolved below.
    CreaCarpetasMunicipio(carpeta);
    // The trailing "/" lets parcel names be appended directly when their folders are read.
    raizParcelas_ = defCroquis::ResuelveRutaSinMayusculas(carpeta + "/Croquis") + "/";
    // tipo_ is also set by hand, because toggled is not emitted when the button is already
    // checked.
    optUrbana->setChecked(true);
    tipo_ = 1;
    if (soloVisualizacion_) HabilitaCopia(false);
    std::string preseleccion = parcelaDada_;
    // With no parcel given, the preselection is the parcel Cierra last saved to the settings.
    if (preseleccion.empty()) preseleccion = ajustes().Lee(AplicacionCroquis(copyRight_), "Quimbrel", "Parcela", "");
    if (parcelas_.empty()) {
        // The returned count trims the vector, and a negative count is treated as 0, which leaves
        // the list empty. listaNueva_ tells the caller that the list was read fresh and can be
        // kept through LeeParcelasVisibles.
        const std::int32_t n = defCroquis::ListaParcelas(raizParcelas_, parcelas_);
        parcelas_.resize(static_cast<std::size_t>(std::max(n, 0)));
        listaNueva_ = true;
    }
    if (parcelas_.empty()) {
        // An empty list is not reported as new. Every parcel, floor and sketch control is
        // disabled.
        listaNueva_ = false;
        lblParcela->setText("¡ NO HAY PARCELAS !");
        for (QWidget* w : std::initializer_list<QWidget*>{cboParcela, lblBuscar, txtBuscar, cboExist, lblExist, cmdImprimir,
                                                         cmdVisualizar, cmdListado, FrameRefCat, FrameRefPlanta})
            w->setEnabled(false);
        HabilitaCopia(false);
        parcela_.clear();
    } else {
        lblParcela->setText(Q("Parcelas existentes: " + std::to_string(parcelas_.size())));
        CargacboParcela();
        SeleccionaParcela(preseleccion);
    }
    if (hayCroquis_) {
        cmdVisQuitar->setEnabled(true);
        // The button names the current sketch as given parcel "." floor.
        cmdVisQuitar->setText(Q("&Quitar " + parcelaDada_ + "." + plantaDada_));
    } else {
        cmdVisQuitar->setEnabled(false);
        cmdVisQuitar->setText("&Quitar Croquis Actual");
    }
    // Clearing triggers txtBuscar_Change. The search state is then reset again explicitly, so
    // Buscar stays disabled even if the text was already empty.
    txtBuscar->clear();
    posicion_ = -1;
    cmdBuscar->setEnabled(false);
    // The focus on the first control of the tab order that takes it.
    for (QWidget* w : ordenTab_) {
        if (!w->isEnabled()) continue;
        w->setFocus();
        break;
    }
    return true;
}

void frmCU1ParcelaPlanta::CargacboParcela() {
    std::vector<FilaLista> filas;
    try {
        // Indexed by parcel position, so it needs one entry for each parcel in parcelas_.
        const std::vector<char> existe = defCroquis::ExistenCarpetas(raizParcelas_, parcelas_);
        for (std::size_t i = 0; i < parcelas_.size(); ++i) {
            if (!existe[i]) continue;
            // Only parcels whose folder exists get a row. Each row's data is the parcel's index in
            // parcelas_, which keeps the link whatever order the rows end up in.
            filas.push_back({parcelas_[i], static_cast<int>(i)});
            // The check comes after the push, so at most MaxFilasParcelas + 1 rows (32765) are
            // loaded before the note appears.
            if (static_cast<int>(filas.size()) > MaxFilasParcelas) {
                Aviso("NOTA: Sólo se muestran " + std::to_string(filas.size()) + " parcelas.", vbInformation);
                break;
            }
        }
    } catch (const ErrorSistema& e) {
        // On an error the rows gathered so far are still loaded below.
        MuestraError(e, "CargacboParcela");
    }
    LlenaListaOrdenada(cboParcela, std::move(filas));
}

void frmCU1ParcelaPlanta::SeleccionaParcela(const std::string& referencia) {
    // The match ignores blanks and letter case on both sides.
    const std::string buscada = Mayusculas(QuitaBlancos(referencia));
    int fila = -1;
    for (std::size_t i = 0; i < parcelas_.size(); ++i) {
        if (Mayusculas(QuitaBlancos(parcelas_[i])) != buscada) continue;
        // The row is found by its data because row order need not follow parcelas_. A parcel
        // without a folder has no row, so it falls through to row 0.
        fila = cboParcela->findData(static_cast<int>(i));
        break;
    }
    if (fila < 0 && cboParcela->count() > 0) fila = 0;
    if (fila < 0) return;
    // setCurrentIndex emits nothing when the row does not change, so the handler is called
    // directly to still load the floors.
    if (cboParcela->currentIndex() == fila)
        cboParcela_Click();
    else
        cboParcela->setCurrentIndex(fila);
}

void frmCU1ParcelaPlanta::cboParcela_Click() {
    const int fila = cboParcela->currentIndex();
    bool bien = false;
    // Index -1 (an empty or cleared list) or row data that is not a valid index only beeps.
    const int i = fila < 0 ? -1 : cboParcela->itemData(fila).toInt(&bien);
    if (!bien || i < 0 || i >= static_cast<int>(parcelas_.size())) {
        avisos().Pitido();
        return;
    }
    ElegirParcela(parcelas_[static_cast<std::size_t>(i)]);
}

void frmCU1ParcelaPlanta::ElegirParcela(const std::string& nombre) {
    // Only 14-character names are accepted. Anything else clears the floors and the current
    // parcel.
    if (LongitudCaracteres(nombre) != 14) {
        SinPlantas();
        parcela_.clear();
        Aviso("Parcela no válida: " + nombre, vbExclamation);
        return;
    }
    parcela_ = nombre;
    // A parcel other than the given one opens at floor GN. Returning to the given parcel reselects
    // the given floor.
    if (AbrirLeerParcela(nombre)) SeleccionaPlanta(parcela_ != parcelaDada_ ? "GN" : plantaDada_);
}

void frmCU1ParcelaPlanta::SinPlantas() {
    // Signals are blocked so clearing does not reach cboExist_Click and beep. The earlier blocking
    // state is restored afterwards.
    const bool bloqueada = cboExist->blockSignals(true);
    cboExist->clear();
    cboExist->blockSignals(bloqueada);
    lblExist->setText("¡ NO HAY PLANTAS !");
    for (QWidget* w : std::initializer_list<QWidget*>{cboExist, FrameRefPlanta, cmdVisualizar, cmdImprimir})
        w->setEnabled(false);
    HabilitaCopia(false);
    planta_.clear();
}

bool frmCU1ParcelaPlanta::AbrirLeerParcela(const std::string& referencia) {
    std::vector<std::string> codigos;
    const std::int16_t estado = PlantasParcelaCroquis(raizParcelas_, referencia, normas_, copyRight_, codigos);
    // Only states 1 and 2 with at least one code count as a parcel that has floors.
    if ((estado != 1 && estado != 2) || codigos.empty()) {
        SinPlantas();
        return false;
    }
    lblExist->setText(Q("Plantas existentes: " + std::to_string(codigos.size())));
    for (QWidget* w : std::initializer_list<QWidget*>{lblExist, cboExist, FrameRefPlanta}) w->setEnabled(true);
    const bool bloqueada = cboExist->blockSignals(true);
    cboExist->clear();
    for (std::size_t i = 0; i < codigos.size(); ++i) {
        if (defCroquis::EsCodigoPlanta(codigos[i])) {
            // Row data is the index into codigos. Rejected codes are reported and skipped, so the
            // row count can be below the count shown in lblExist.
            cboExist->addItem(Q(Mayusculas(QuitaBlancos(codigos[i]))), static_cast<int>(i));
        } else {
            MuestraError(ErrorSistema(BaseError + 51405, "Código de planta incorrecto: " + codigos[i]),
                         "CargacboExist");
        }
    }
    // The list is left with no selection and signals blocked, so SeleccionaPlanta's change of row
    // triggers cboExist_Click.
    cboExist->setCurrentIndex(-1);
    cboExist->blockSignals(bloqueada);
    cmdVisualizar->setEnabled(true);
    cmdImprimir->setEnabled(true);
    // Copying is enabled provisionally. cboExist_Click narrows it to floor GN.
    HabilitaCopia(!soloVisualizacion_);
    return true;
}

void frmCU1ParcelaPlanta::SeleccionaPlanta(const std::string& codigo) {
    if (cboExist->count() == 0) return;
    // Items are stored upper-cased, so an exact, case-sensitive match needs an upper-case code.
    // With no match the first row is used.
    int fila = cboExist->findText(Q(codigo), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (fila < 0) fila = 0;
    if (cboExist->currentIndex() == fila)
        cboExist_Click();
    else
        cboExist->setCurrentIndex(fila);
}

void frmCU1ParcelaPlanta::cboExist_Click() {
    const int fila = cboExist->currentIndex();
    if (fila < 0) {
        avisos().Pitido();
        return;
    }
    planta_ = QuitaBlancos(S(cboExist->itemText(fila)));
    // Copy is offered only for floor GN and never in view-only mode.
    HabilitaCopia(planta_ == "GN" && !soloVisualizacion_);
}

void frmCU1ParcelaPlanta::HabilitaCopia(bool si) {
    for (QWidget* w : std::initializer_list<QWidget*>{cmdCopiar, chkCopiar, optUrbana, optRustica, optRustSpr,
                                                     optRustDisem, FrameCopiar})
        w->setEnabled(si);
}

void frmCU1ParcelaPlanta::txtBuscar_Change() {
    posicion_ = -1;
    cmdBuscar->setText("&Buscar");
    // Buscar is enabled only when the text has something besides blanks.
    cmdBuscar->setEnabled(!QuitaBlancos(S(txtBuscar->text())).empty());
}

void frmCU1ParcelaPlanta::Accion(std::int16_t accion) {
    accion_ = accion;
    cancelado_ = false;
    // close leads to done and then to Cierra, which saves parcela_ because cancelado_ is now
    // false.
    close();
}

void frmCU1ParcelaPlanta::cmdCopiar_Click() {
    // An unchecked box copies without asking and without clearing. If the question is refused, the
    // dialog stays open with borrarInterior_ left true.
    borrarInterior_ = false;
    if (chkCopiar->isChecked()) {
        borrarInterior_ = true;
        const int r = Aviso("Se borrará el interior del contorno de la Planta\nGeneral GN en el parcelario actual.\n\n"
                            "¿ Correcto ?\n",
                            vbYesNo + vbQuestion);
        if (r != vbYes) return;
    }
    Accion(5);
}

void frmCU1ParcelaPlanta::done(int resultado) {
    // Cierra runs before the base class ends the dialog, so the result is settled however the
    // dialog closes.
    Cierra();
    DialogoCroquis::done(resultado);
}

void frmCU1ParcelaPlanta::Cierra() {
    // cerrada_ makes Cierra run only once. A refusal in Form_Load calls it, and a later done must
    // not save or restore a second time.
    if (cerrada_) return;
    cerrada_ = true;
    if (cancelado_) {
        accion_ = 0;
        parcela_ = parcelaDada_;
        planta_ = plantaDada_;
    } else {
        ajustes().Guarda(AplicacionCroquis(copyRight_), "Quimbrel", "Parcela", parcela_);
    }
}
