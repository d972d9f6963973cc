/*
 * Builds the modal dialog for a new graphic file: a seed code list chosen by radio button, a
 * classic-centroid check box and a reference scale. Checking a radio button calls Elegida, which
 * sets the list code, the scale and the state of the check box. The scale box is validated by
 * CompruebaEscala and, when accepted, stored in EscalaReferencia. Aceptar derives EstiloArchivo
 * from the list and the check box and clears Cancelado; the caller reads all four values with
 * LeerSeleccion.
 */
#include "graphic/ventanas/frmVondNuevo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/Version.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "graphic/DialogosGraficos.h"
#include "platform/Avisos.h"

frmVondNuevo::frmVondNuevo(QWidget* padre) : DialogoGrafico(padre) {
    auto* v = new QVBoxLayout(this);
    lblTitulo = new QLabel(this);
    lblVersion = new QLabel(this);
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(lblTitulo);
    cabecera->addStretch();
    cabecera->addWidget(lblVersion);
    v->addLayout(cabecera);
    auto* lista = new QGroupBox(QString::fromUtf8("Lista semilla de códigos"), this);
    auto* l = new QVBoxLayout(lista);
    // The radio buttons are created through their member addresses. Only optSinLista gets its text
    // here; the other texts are set in Carga.
    for (QRadioButton** o : {&optClasico, &optUrbana, &optRustica, &optSLV, &optSinLista}) {
        *o = new QRadioButton(lista);
        l->addWidget(*o);
    }
    optSinLista->setText(QString::fromUtf8("Sin lista de códigos."));
    chkEstilo = new QCheckBox(QString::fromUtf8("Centroides clásicos."), lista);
    l->addWidget(chkEstilo);
    v->addWidget(lista);
    auto* escala = new QGroupBox(QString::fromUtf8("Escala de referencia"), this);
    auto* e = new QVBoxLayout(escala);
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QString::fromUtf8("Escala de referencia:"), escala));
    txtEscala = Caja("txtEscala");
    fila->addWidget(txtEscala);
    e->addLayout(fila);
    auto* explica = new QLabel(QString::fromUtf8("(El sistema la utiliza para calcular el tamaño de los rótulos en "
                                                 "pantalla desde su valor en décimas de milímetro en el papel)."),
                               escala);
    explica->setWordWrap(true);
    e->addWidget(explica);
    v->addWidget(escala);
    lblNOTA = new QLabel(this);
    lblNOTA->setWordWrap(true);
    v->addWidget(lblNOTA);
    auto* botones = new QHBoxLayout;
    botones->addWidget(EtiquetaFamilia());
    botones->addStretch();
    cmdOk = new QPushButton(QString::fromUtf8("&Aceptar"), this);
    cmdCancelar = new QPushButton(QString::fromUtf8("&Cancelar"), this);
    cmdAyuda = new QPushButton(QString::fromUtf8("Ay&uda"), this);
    for (QPushButton* b : {cmdOk, cmdCancelar, cmdAyuda}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    v->addLayout(botones);

    // Each entry gives a button its list code, the scale it sets, and whether the check box starts
    // checked and enabled. For example, Rústica sets list 33 and scale 5000, and unchecks and
    // disables the box. Only the SLV and no-list entries leave the box enabled, and only Clásico
    // checks it.
    struct Opcion {
        QRadioButton* boton;
        std::int16_t lista;
        double escala;
        bool estilo, habilitado;
    };
    for (const Opcion& o : {Opcion{optClasico, 11, 1000, true, false}, Opcion{optUrbana, 22, 1000, false, false},
                            Opcion{optRustica, 33, 5000, false, false}, Opcion{optSLV, 44, 1000, false, true},
                            Opcion{optSinLista, 0, 1000, false, true}})
        connect(o.boton, &QRadioButton::toggled, this, [this, o](bool activa) {
            if (activa) Elegida(o.lista, o.escala, o.estilo, o.habilitado);
        });
    // Bad text warns under the window title, reselects the box and returns false. A good value is
    // stored and rewritten with three decimals.
    Vigila(txtEscala, [this] {
        const std::string texto = txtEscala->text().toStdString();
        double v = 0;
        if (!defDialogosGraficos::CompruebaEscala(texto, v)) {
            avisos().Mensaje("Valor de Escala (" + texto + ") no válido. Repita.", vbExclamation,
                             windowTitle().toStdString());
            Reselecciona(txtEscala);
            return false;
        }
        EscalaReferencia = v;
        txtEscala->setText(QString::fromStdString(defGeneral::FormatoNumero(v, 1, 3)));
        return true;
    });
    Exime(cmdCancelar);
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        // EstiloArchivo is computed only here. Until Aceptar is pressed it keeps its initial
        // value.
        EstiloArchivo = defDialogosGraficos::EstiloNuevoArchivo(ListaSemilla, chkEstilo->isChecked());
        Cancelado = false;
        accept();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    InstalaTeclas();
}

// Choosing a list overwrites any scale typed before, and it also resets the check box.
void frmVondNuevo::Elegida(std::int16_t lista, double escala, bool estilo, bool estiloHabilitado) {
    EscalaReferencia = escala;
    ListaSemilla = lista;
    txtEscala->setText(QString::fromStdString(defGeneral::FormatoNumero(escala, 1, 3)));
    chkEstilo->setChecked(estilo);
    chkEstilo->setEnabled(estiloHabilitado);
}

void frmVondNuevo::Carga() {
    setWindowTitle(QString::fromUtf8(("NUEVO " + archivo_).c_str()));
    // Shows the first 8 characters of textoVond_ after passing them through QuitaBlancos.
    lblTitulo->setText(QString::fromUtf8(defGeneral::QuitaBlancos(textoVond_.substr(0, 8)).c_str()));
    lblVersion->setText(QString::fromUtf8(TextoVersion().c_str()));
    lblNOTA->setText(QString::fromUtf8(
        "NOTA: Si desea una imagen de fondo en pantalla para georreferenciación manual genere el nuevo archivo y a "
        "continuación seleccione la función del menú Ver / Imagen de Fondo en pantalla (Ctrl+J)."));
    chkEstilo->setChecked(false);
    chkEstilo->setEnabled(false);
    optClasico->setText(QString::fromUtf8("Clásico. (SemiFICCClasico.slv)."));
    optUrbana->setText(QString::fromUtf8("Urbana MUC. (SemiFICCMUCUrb.slv)."));
    optRustica->setText(QString::fromUtf8("Rústica MUC. (SemiFICCMUCRus.slv)."));
    // The SLV option names the first 8 characters of textoFamilia_.
    optSLV->setText(QString::fromUtf8(("Códigos de Archivo Gráfico " + textoFamilia_.substr(0, 8) + " (.slv).").c_str()));
    optUrbana->setChecked(false);
    optUrbana->setChecked(true);
    // Shows whatever EscalaReferencia holds at this point, in the same three-decimal format.
    txtEscala->setText(QString::fromStdString(defGeneral::FormatoNumero(EscalaReferencia, 1, 3)));
    // The help document is never offered from this dialog.
    cmdAyuda->hide();
}

int frmVondNuevo::exec() {
    Carga();
    return DialogoGrafico::exec();
}

// Values are returned even when cancelado is true; they are whatever the last list choice or
// accepted scale left.
void frmVondNuevo::LeerSeleccion(bool& cancelado, std::int16_t& listaSemilla, std::int16_t& estiloArchivo,
                                 double& escalaReferencia) const {
    cancelado = Cancelado, listaSemilla = ListaSemilla, estiloArchivo = EstiloArchivo,
    escalaReferencia = EscalaReferencia;
}
