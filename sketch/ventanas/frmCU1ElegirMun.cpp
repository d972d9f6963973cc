#include "sketch/ventanas/frmCU1ElegirMun.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"
#include "sketch/EleccionCroquis.h"
#include "sketch/RegistrosParcela.h"

using defGeneral::Mayusculas;
using defGeneral::QuitaBlancos;

frmCU1ElegirMun::frmCU1ElegirMun(QWidget* padre) : DialogoCroquis(padre) {
    setObjectName("frmCU1ElegirMun");
    setWindowTitle("Carpeta de Croquis Catastrales");
    QFont negrita("Arial", 9);
    negrita.setBold(true);

    FrameMunicipio = new QGroupBox("Carpeta de Croquis Catastrales", this);
    lblMun = new QLabel("Municipios existentes:", FrameMunicipio);
    cboMun = new QComboBox(FrameMunicipio);
    cboMun->setObjectName("cboMun");
    cboMun->setFont(negrita);
    cboMun->setMinimumWidth(560);
    lblBuscar = new QLabel("Texto para búsqueda de Municipio:", FrameMunicipio);
    txtBuscar = new QLineEdit(FrameMunicipio);
    txtBuscar->setObjectName("txtBuscar");
    txtBuscar->setFont(negrita);
    cmdBuscar = new QPushButton("&Buscar", FrameMunicipio);
    cmdBuscar->setObjectName("cmdBuscar");
    auto* marco = new QVBoxLayout(FrameMunicipio);
    marco->addWidget(lblMun);
    marco->addWidget(cboMun);
    auto* busqueda = new QGridLayout;
    busqueda->setColumnStretch(0, 1);
    busqueda->addWidget(lblBuscar, 0, 1, 1, 2);
    busqueda->addWidget(txtBuscar, 1, 1);
    busqueda->addWidget(cmdBuscar, 1, 2);
    busqueda->setColumnMinimumWidth(1, 220);
    marco->addLayout(busqueda);

    cmdOk = new QPushButton("&Aceptar", this);
    cmdOk->setObjectName("cmdOk");
    cmdQuitar = new QPushButton("&Quitar actual", this);
    cmdQuitar->setObjectName("cmdQuitar");
    cmdCancel = new QPushButton("&Cancelar", this);
    cmdCancel->setObjectName("cmdCancel");
    lblCopyRight = new QLabel(this);
    auto* pie = new QHBoxLayout;
    pie->addWidget(lblCopyRight);
    pie->addStretch(1);
    for (QPushButton* b : {cmdBuscar, cmdOk, cmdQuitar, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    pie->addWidget(cmdOk);
    pie->addWidget(cmdQuitar);
    pie->addWidget(cmdCancel);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(FrameMunicipio);
    todo->addLayout(pie);

    setTabOrder(cboMun, txtBuscar);
    setTabOrder(txtBuscar, cmdBuscar);
    setTabOrder(cmdBuscar, cmdOk);
    setTabOrder(cmdOk, cmdQuitar);
    setTabOrder(cmdQuitar, cmdCancel);

    connect(cboMun, &QComboBox::currentIndexChanged, this, [this] { cboMun_Click(); });
    connect(txtBuscar, &QLineEdit::textChanged, this, [this] { txtBuscar_Change(); });
    connect(cmdBuscar, &QPushButton::clicked, this, [this] { cmdBuscar_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdQuitar, &QPushButton::clicked, this, [this] {
        quitar_ = true;
        cancelado_ = false;
        close();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        elegido_ = dado_;
        close();
    });
    InstalaTeclas();
}

void frmCU1ElegirMun::PonMunicipio(std::int16_t codDel, std::int16_t codMun, const std::string& idInt,
                                   std::int16_t normas) {
    dado_ = {codDel, codMun, IdIntCroquis(idInt), normas};
}

void frmCU1ElegirMun::Muestra(QWidget* dueño) {
    Form_Load();
    MuestraModal(dueño);
}

void frmCU1ElegirMun::LeeMunicipio(bool& cancelado, bool& quitar, std::int16_t& codDel, std::int16_t& codMun,
                                   std::string& idInt, std::int16_t& normas) {
    if (cancelado_ || quitar_) elegido_ = dado_;
    cancelado = cancelado_;
    quitar = quitar_;
    codDel = elegido_.CodDel;
    codMun = elegido_.CodMun;
    idInt = elegido_.IdInt;
    normas = elegido_.Normas;
}

void frmCU1ElegirMun::Form_Load() {
    Reloj reloj;
    cmdOk->setEnabled(false);
    cmdCancel->setEnabled(true);
    setWindowTitle("Quimbrel - Carpeta de Croquis Catastrales");
    lblCopyRight->setText(Q(AplicacionCroquis(copyRight_)));
    numEntradas_ = defCroquis::ListaMunicipios(raiz_, entradas_);
    if (numEntradas_ == 0) {
        FrameMunicipio->setTitle("No hay municipios");
        lblMun->setText("No hay municipios");
        txtBuscar->clear();
        posicion_ = -1;
        for (QWidget* w : {static_cast<QWidget*>(txtBuscar), static_cast<QWidget*>(lblBuscar),
                           static_cast<QWidget*>(cmdBuscar)})
            w->setEnabled(false);
        Aviso("No se encontraron Carpetas de Croquis Catastrales de Municipios.\n"
              "Si desea importar una carpeta en formato FXCC/FXCU1/FXCR lo puede\n"
              "hacer desde el menú Archivo\\Importar.",
              vbExclamation);
        return;
    }
    CargacboMun();
    if (dado_.CodDel >= 0 && dado_.CodMun >= 0) {
        SeleccionaMunicipio(dado_);
    } else {
        const std::string app = AplicacionCroquis(copyRight_);
        Municipio m;
        m.CodDel = static_cast<std::int16_t>(defGeneral::ValNum(ajustes().Lee(app, "Quimbrel", "Delegacion", "28")));
        m.CodMun = static_cast<std::int16_t>(defGeneral::ValNum(ajustes().Lee(app, "Quimbrel", "Municipio", "900")));
        m.IdInt = ajustes().Lee(app, "Quimbrel", "IdInt", "A");
        m.Normas = static_cast<std::int16_t>(defGeneral::ValNum(ajustes().Lee(app, "Quimbrel", "Normas", "15")));
        SeleccionaMunicipio(m);
    }
    FrameMunicipio->setTitle("Carpeta de Croquis Catastrales CC (Croquis de Plantas CU1)");
    cmdOk->setEnabled(true);
    txtBuscar->clear();
    posicion_ = -1;
    cmdBuscar->setEnabled(false);
}

void frmCU1ElegirMun::CargacboMun() {
    std::vector<ErrorSistema> errores;
    const std::vector<FilaMunicipio> filas = FilasMunicipios(raiz_, entradas_, numEntradas_, errores);
    for (const ErrorSistema& e : errores) MuestraError(e, "CargacboMun");
    std::vector<FilaLista> lista;
    lista.reserve(filas.size());
    for (const FilaMunicipio& f : filas) lista.push_back({f.Texto, f.Indice});
    LlenaListaOrdenada(cboMun, lista);
    if (cboMun->count() > 0) cboMun->setCurrentIndex(0);
}

void frmCU1ElegirMun::SeleccionaMunicipio(const Municipio& m) {
    for (std::int32_t i = 0; i < numEntradas_; ++i) {
        const defCroquis::DescMunicipio& e = entradas_[static_cast<std::size_t>(i)];
        if (e.IdInt != m.IdInt || e.CodDel != m.CodDel || e.CodMun != m.CodMun || e.Normas != m.Normas) continue;
        const int fila = cboMun->findData(i);
        if (fila >= 0) cboMun->setCurrentIndex(fila);
        return;
    }
}

void frmCU1ElegirMun::cboMun_Click() {
    const int fila = cboMun->currentIndex();
    if (fila < 0) {
        avisos().Pitido();
        return;
    }
    bool bien = false;
    const int i = cboMun->itemData(fila).toInt(&bien);
    if (!bien || i < 0 || i >= numEntradas_) {
        avisos().Pitido();
        return;
    }
    const defCroquis::DescMunicipio& e = entradas_[static_cast<std::size_t>(i)];
    elegido_ = {e.CodDel, e.CodMun, e.IdInt, e.Normas};
}

void frmCU1ElegirMun::txtBuscar_Change() {
    posicion_ = -1;
    cmdBuscar->setText("&Buscar");
    cmdBuscar->setEnabled(!QuitaBlancos(S(txtBuscar->text())).empty());
}

void frmCU1ElegirMun::cmdBuscar_Click() {
    BuscaEnLista(cboMun, txtBuscar, cmdBuscar, posicion_, "ningún municipio", "más municipios",
                 "BuscarMunicipio");
}

void frmCU1ElegirMun::cmdOk_Click() {
    const std::string archivo = defCroquis::ResuelveRutaSinMayusculas(
        defCroquis::ArchivoMunicipio(raiz_, elegido_.CodDel, elegido_.CodMun, elegido_.IdInt, elegido_.Normas));
    if (!defGeneral::ExisteArchivo(archivo)) {
        Aviso(std::to_string(elegido_.CodDel) + " - " + std::to_string(elegido_.CodMun) + " - " + elegido_.IdInt +
                  " - " + (elegido_.Normas == NormasRustica ? "Rústica" : "Urbana") + ", no se encontró. Repita.",
              vbExclamation);
        return;
    }
    elegido_.IdInt = IdIntCroquis(elegido_.IdInt);
    CreaCarpetasMunicipio(defCroquis::ResuelveRutaSinMayusculas(
        raiz_ + NombreCarpetaMunicipio(elegido_.CodDel, elegido_.CodMun, elegido_.IdInt, elegido_.Normas)));
    cancelado_ = false;
    quitar_ = false;
    close();
}
