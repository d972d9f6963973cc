/*
 * Runs the tablet adjustment as a modal dialog. The constructor builds four instruction labels, a
 * seven-row fixed-font table and a read-only coordinate box. exec calls Form_Load to reset the
 * TomaPuntosMesa run and draw it, and the first focus on the cancel button starts the run through
 * Inicia. From then on a 59 ms timer reads the serial port, passes what arrived to the run with
 * the caller's clMath or a local one, and redraws; a complete step closes the window and a failed
 * one reports. Closing asks before leaving an unfinished run, stops the timer, ends the run and
 * drains the port.
 */
#include "mainwin/ventanas/frmVondMesAj.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/geometria/clMath.h"
#include "platform/Avisos.h"
#include "platform/PuertoSerie.h"

namespace {
const char* const TituloAjusteMesa = "Ajuste de la Mesa Digitalizadora";
const char* const TituloAplicacion = "Quimbrel";

// The tablet model kept in the port's tag; -1 when it is not a number.
std::int16_t ModeloEtiqueta(const std::string& etiqueta) {
    // Values at or beyond ±32767 and NaN fail the negated comparison and give -1, so the cast to
    // int16 cannot overflow; a value of 2.6 read from the tag rounds to 3.
    double v = 0;
    if (!defGeneral::LeeNumero(etiqueta, v) || !(std::fabs(v) < 32767)) return -1;
    return static_cast<std::int16_t>(std::lround(v));
}
}  // namespace

frmVondMesAj::frmVondMesAj(QWidget* padre) : DialogoGrafico(padre) {
    setObjectName("frmVondMesAj");
    auto* capa = new QVBoxLayout(this);
    const char* textos[4] = {
        "Tome los puntos para el ajuste de la mesa digitalizadora en el orden en el que el sistema los va pidiendo.",
        "Utilice el botón 0 del cursor de la mesa.", "Pulse la tecla '<--' para borrar el último punto.",
        "Pulse la tecla 'Esc' para repetir desde el primer punto."};
    for (int i = 0; i < 4; ++i) {
        Etiquetas[i] = new QLabel(QString::fromUtf8(textos[i]), this);
        Etiquetas[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        Etiquetas[i]->setWordWrap(true);
        capa->addWidget(Etiquetas[i]);
    }
    // The system's fixed-width font is given to the header and to every row, so the header's
    // columns line up over the row texts.
    const QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    Picture1 = new QFrame(this);
    Picture1->setObjectName("Picture1");
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    Picture1->setAutoFillBackground(true);
    auto* tabla = new QVBoxLayout(Picture1);
    Label6 = new QLabel(QStringLiteral("        XTerr        YTerr        XInst        YInst"), Picture1);
    Label6->setObjectName("Label6");
    Label6->setFont(fija);
    tabla->addWidget(Label6);
    auto* raya = new QFrame(Picture1);
    raya->setObjectName("Line2");
    raya->setFrameShape(QFrame::HLine);
    tabla->addWidget(raya);
    // Seven rows, one for each entry of the array that Toma.Filas() returns and Dibuja walks.
    for (int j = 0; j < 7; ++j) {
        lbl1[j] = new QLabel(Picture1);
        lbl1[j]->setObjectName(QStringLiteral("lbl1_%1").arg(j));
        lbl1[j]->setFont(fija);
        tabla->addWidget(lbl1[j]);
    }
    capa->addWidget(Picture1);
    txtCoord = new QLineEdit(this);
    txtCoord->setObjectName("txtCoord");
    // Read-only and unfocusable, so it only shows the coordinates and never takes the focus that
    // starts the run from the cancel button.
    txtCoord->setReadOnly(true);
    txtCoord->setFocusPolicy(Qt::NoFocus);
    txtCoord->setFont(fija);
    cmdCancelar = Boton("&Cancelar", "cmdCancelar");
    auto* pie = new QHBoxLayout;
    lblCopyRight = EtiquetaFamilia();
    pie->addWidget(lblCopyRight);
    pie->addWidget(txtCoord, 1);
    pie->addWidget(cmdCancelar);
    capa->addLayout(pie);
    // Cancel goes through close, so closeEvent's question and cleanup apply to it as well.
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { close(); });
    TimerA.setInterval(59);
    connect(&TimerA, &QTimer::timeout, this, [this] { TimerA_Timer(); });
    InstalaTeclas();
    setWindowTitle(QString::fromUtf8(TituloAplicacion) + QStringLiteral(" - Ajuste de la Mesa Digitalizadora"));
}

void frmVondMesAj::Form_Load() {
    setWindowTitle(QString::fromUtf8(TituloAplicacion) + QStringLiteral(" - Ajuste de la Mesa Digitalizadora"));
    lblCopyRight->setText(QString::fromStdString(SubcadenaCaracteres(textoFamilia_, 0, 8)));
    TimerA.stop();
    txtCoord->clear();
    // Without a port the model is -1, and TimerA_Timer returns at once for any model below 1.
    Toma.Modelo(puerto_ ? ModeloEtiqueta(puerto_->Etiqueta) : -1);
    Toma.Vacia();
    Toma.Reinicia();
    Dibuja();
    // Focus is set last; the first FocusIn on this button is what eventFilter turns into Inicia.
    cmdCancelar->setFocus();
}

int frmVondMesAj::exec() {
    // The run is reset and drawn before every showing, not only on construction.
    Form_Load();
    return DialogoGrafico::exec();
}

void frmVondMesAj::Dibuja() {
    // Empty rows are painted in the panel's own background color, so they vanish; pending rows are
    // grey, and all others are black.
    const QColor fondo = Picture1->palette().color(QPalette::Window);
    const std::array<TomaPuntosMesa::Fila, 7> filas = Toma.Filas();
    for (int j = 0; j < 7; ++j) {
        QColor color = Qt::black;
        switch (filas[j].Clase) {
        case TomaPuntosMesa::ClaseFila::Vacia: color = fondo; break;
        case TomaPuntosMesa::ClaseFila::Pendiente: color = QColor(200, 200, 200); break;
        default: break;
        }
        QPalette p = lbl1[j]->palette();
        p.setColor(QPalette::WindowText, color);
        lbl1[j]->setPalette(p);
        lbl1[j]->setText(QString::fromStdString(filas[j].Texto));
    }
    txtCoord->setText(QString::fromStdString(Toma.TextoCoord()));
}

void frmVondMesAj::Vacia() {
    // What the port received is read and dropped.
    try {
        // An ErrorSistema from the read is swallowed, so draining the port never stops a start or
        // a close.
        if (puerto_) puerto_->Lee();
    } catch (const ErrorSistema&) {
    }
}

void frmVondMesAj::Inicia() {
    // Marked again here so that no later focus change schedules a second start.
    Iniciado = true;
    if (puerto_) {
        Toma.Vacia();
        Vacia();
    }
    // close goes through closeEvent, which asks before leaving because the run has no result yet.
    if (!Toma.PuedeEmpezar()) {
        avisos().Mensaje("No se puede hacer el ajuste.", vbOKOnly, TituloAplicacion);
        close();
        return;
    }
    TimerA.start();
}

void frmVondMesAj::TimerA_Timer() {
    // Ocupado keeps a tick from running while another is still in progress, and Cerrado stops
    // ticks once the close has begun.
    if (Ocupado || Toma.Modelo() < 1 || Cerrado) return;
    Ocupado = true;
    std::string recibido;
    try {
        // With no port or a failed read, the empty string still goes to Recibe, so the run is
        // advanced on every tick.
        if (puerto_) recibido = puerto_->Lee();
    } catch (const ErrorSistema&) {
    }
    // Used only when no clMath was given through valGm.
    clMath propio;
    const TomaPuntosMesa::Paso paso = Toma.Recibe(recibido, gm_ ? *gm_ : propio);
    Dibuja();
    if (paso == TomaPuntosMesa::Paso::Completo) {
        // Cleared before close, because closeEvent may refuse and this tick returns without
        // reaching the last line.
        Ocupado = false;
        close();
        return;
    }
    if (paso == TomaPuntosMesa::Paso::Fallo) {
        // The run's own error is shown first, under the window title, followed by the general
        // message.
        if (Toma.Error()) avisos().Mensaje(TextoErrorVentana(*Toma.Error()), vbExclamation, windowTitle().toStdString());
        avisos().Mensaje("No se pudo realizar el cálculo de transformación de coordenadas.\n"
                         "Repita la toma de puntos o cancele.",
                         vbExclamation, TituloAjusteMesa);
        Dibuja();
    }
    Ocupado = false;
}

void frmVondMesAj::closeEvent(QCloseEvent* e) {
    // The question appears only when there is no result, and any answer other than Yes keeps the
    // window open.
    if (!Toma.Resultado() &&
        avisos().Mensaje("No ha terminado de tomar los puntos.\n"
                         "¿ Realmente desea salir del Ajuste de la Mesa Digitalizadora ?",
                         vbYesNo + vbQuestion, TituloAjusteMesa) != vbYes) {
        e->ignore();
        return;
    }
    // Set before the timer stops, so a tick that is already queued returns at once.
    Cerrado = true;
    TimerA.stop();
    Toma.Termina();
    Vacia();
    // Dropped after the last drain, so nothing reads the port once the window has closed.
    puerto_ = nullptr;
    e->accept();
    // The dialog is Accepted only when the run produced a result; exec returns that code.
    done(Toma.Resultado() ? Accepted : Rejected);
}

bool frmVondMesAj::eventFilter(QObject* objeto, QEvent* evento) {
    // Only the first FocusIn on the cancel button counts; Iniciado makes the later ones fall
    // through.
    if (evento->type() == QEvent::FocusIn && objeto == cmdCancelar && !Iniciado) {
        Iniciado = true;
        // The refusal's messages wait until the focus has settled.
        QTimer::singleShot(0, this, [this] { Inicia(); });
        // Not consumed, so the button still receives its focus.
        return false;
    }
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Backspace drops the last point and Escape starts again from point 1. Both keys are
        // consumed, so no widget acts on them.
        if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Escape) {
            if (k->key() == Qt::Key_Backspace) Toma.Retrocede();
            else Toma.Reinicia();
            Dibuja();
            return true;
        }
    }
    return DialogoGrafico::eventFilter(objeto, evento);
}

bool DialogoMesaAjuste::Ejecuta(QWidget* dueño, const std::string& copyRight, clMath* gm, DatINI& d,
                                PuertoSerie* puerto) {
    // The port, clMath and record are set before exec, because Form_Load reads the port's tag when
    // the dialog is shown.
    frmVondMesAj v(dueño);
    v.valCopyRight(copyRight);
    v.valGm(gm);
    v.PonerAjuste(d);
    v.valMSComm(puerto);
    if (dueño) v.setWindowIcon(dueño->windowIcon());
    v.exec();
    // On cancel or failure, d is left exactly as it was given.
    if (!v.Resultado()) return false;
    d = v.LeerAjuste();
    return true;
}
