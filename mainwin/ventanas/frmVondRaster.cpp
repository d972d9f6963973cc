/*
 * Edits the reference points and the reference scale of one coordinate adjustment record.
 * PonerAjuste keeps a copy of the record, picks its adjustment index, fills seven rows of X/Y
 * boxes and a scale box, and runs the lenient check. LeerAjuste writes the checked points back
 * into that copy and hands it out. Leaving a box runs the lenient check again. With Permanecer
 * set, closing runs the strict check and only hides the window when it passes. Points can be typed
 * (digits, '.' and ',' only), picked per row, taken from an orthophoto's corners, or selected from
 * the reference points file.
 */
#include "mainwin/ventanas/frmVondRaster.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "comunes/ventanas/EleccionOrtofoto.h"
#include "core/base/CoordenadaIndefinida.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "raster/ventanas/frmVondSelPtsRef.h"

namespace {
// Conversions between std::string and QString, read and written as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
}  // namespace

frmVondRaster::frmVondRaster(QWidget* padre) : DialogoGrafico(padre) {
    setObjectName("frmVondRaster");
    auto* capa = new QVBoxLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("Puntos de referencia para el ajuste de coordenadas"), this);
    Frame1->setObjectName("Frame1");
    auto* marco = new QVBoxLayout(Frame1);
    lblOrient = new QLabel(Frame1);
    lblOrient->setObjectName("lblOrient");
    lblOrient->setWordWrap(true);
    marco->addWidget(lblOrient);
    auto* g = new QGridLayout;
    lblX = new QLabel(QStringLiteral("Coordenada  X"), Frame1);
    lblY = new QLabel(QStringLiteral("Coordenada  Y"), Frame1);
    g->addWidget(lblX, 0, 1, Qt::AlignHCenter);
    g->addWidget(lblY, 0, 2, Qt::AlignHCenter);
    for (int fila = 0; fila < 7; ++fila) {
        Label[fila] = new QLabel(QStringLiteral("Punto %1:").arg(fila + 1), Frame1);
        Label[fila]->setObjectName(QStringLiteral("Label%1").arg(fila + 1));
        g->addWidget(Label[fila], fila + 1, 0);
        for (int eje = 0; eje < 2; ++eje) {
            // Row index 2 puts its X in txt[4] and its Y in txt[5], whose object names are txt5
            // and txt6.
            const int k = 2 * fila + eje;
            QLineEdit* c = Caja(QStringLiteral("txt%1").arg(k + 1).toUtf8().constData());
            c->setParent(Frame1);
            c->setMinimumWidth(150);
            c->setAlignment(Qt::AlignRight);
            txt[k] = c;
            g->addWidget(c, fila + 1, 1 + eje);
        }
        cmdPtsRef[fila] = new QPushButton(QStringLiteral("Puntos Ref."), Frame1);
        cmdPtsRef[fila]->setObjectName(QStringLiteral("cmdPtsRef%1").arg(fila));
        // No row button becomes the default button that Enter in a box would press.
        cmdPtsRef[fila]->setAutoDefault(false);
        g->addWidget(cmdPtsRef[fila], fila + 1, 3);
        // fila is captured by value, so each button passes its own row.
        connect(cmdPtsRef[fila], &QPushButton::clicked, this, [this, fila] { cmdPtsRef_Click(fila); });
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    marco->addLayout(g);
    auto* escala = new QHBoxLayout;
    Label8 = new QLabel(QStringLiteral("Escala de Referencia:"), Frame1);
    txtEscala = Caja("txtEscala");
    txtEscala->setParent(Frame1);
    txtEscala->setAlignment(Qt::AlignRight);
    txtEscala->setMaximumWidth(150);
    escala->addWidget(Label8);
    escala->addWidget(txtEscala);
    escala->addStretch();
    marco->addLayout(escala);
    auto* ordenes = new QHBoxLayout;
    Command1 = Boton("Cargar desde Ref. &Ortofotos", "Command1");
    Command2 = Boton("&Selección directa en Puntos Ref.", "Command2");
    ordenes->addWidget(Command1);
    ordenes->addWidget(Command2);
    ordenes->addStretch();
    marco->addLayout(ordenes);
    capa->addWidget(Frame1);
    cmdFinal = Boton("&Finalizar", "cmdFinal");
    capa->addLayout(Pie(lblCopyRight, {cmdFinal}));

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(cmdFinal, &QPushButton::clicked, this, [this] { close(); });
    // Leaving any box closes the rows up.
    auto compacta = [this] {
        CompruebaPuntos(false);
        return true;
    };
    for (QLineEdit* c : txt) Vigila(c, compacta);
    Vigila(txtEscala, compacta);
    // Tab goes through each row's X, Y and button in turn, then the scale box, both commands and
    // Finalizar.
    QWidget* anterior = nullptr;
    for (int fila = 0; fila < 7; ++fila)
        for (QWidget* w : {static_cast<QWidget*>(txt[2 * fila]), static_cast<QWidget*>(txt[2 * fila + 1]),
                           static_cast<QWidget*>(cmdPtsRef[fila])}) {
            if (anterior) setTabOrder(anterior, w);
            anterior = w;
        }
    for (QWidget* w : {static_cast<QWidget*>(txtEscala), static_cast<QWidget*>(Command1),
                       static_cast<QWidget*>(Command2), static_cast<QWidget*>(cmdFinal)}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
    InstalaTeclas();
    setWindowTitle(Q(Titulo()));
    // The boxes stay empty until PonerAjuste fills them.
    for (QLineEdit* c : txt) c->clear();
    txtEscala->clear();
}

std::string frmVondRaster::Titulo() const { return "Quimbrel - Pts. Referencia para Ajuste Coordenadas"; }

void frmVondRaster::valCopyRight(const std::string& texto) {
    DialogoGrafico::valCopyRight(texto);
    // Only the first 8 characters of the text are shown.
    lblCopyRight->setText(Q(SubcadenaCaracteres(texto, 0, 8)));
}

void frmVondRaster::PonerAjuste(const DatINI& d) {
    Datos = d;
    // The same index is later used by LeerAjuste to write the points back into the record.
    m_ = IndiceAjuste(d);
    lblOrient->setText(Q(IndicacionAjuste(m_)));
    PonTextos(TextosAjuste(d, m_));
    // The lenient check runs on the fresh texts and sets Puntos from them.
    CompruebaPuntos(false);
}

void frmVondRaster::LeerAjuste(DatINI& d) {
    // The whole record kept by PonerAjuste is handed back, so every other field survives. Puntos
    // is as the last CompruebaPuntos left it.
    EscribeAjuste(Datos, m_, Puntos);
    d = Datos;
}

TextosPuntosAjuste frmVondRaster::Textos() const {
    TextosPuntosAjuste t;
    // The 14 boxes are copied in txt order, so Coordenadas[2n] is row n's X.
    for (int k = 0; k < 14; ++k) t.Coordenadas[k] = S(txt[k]->text());
    t.Escala = S(txtEscala->text());
    return t;
}

void frmVondRaster::PonTextos(const TextosPuntosAjuste& t) {
    for (int k = 0; k < 14; ++k) txt[k]->setText(Q(t.Coordenadas[k]));
    txtEscala->setText(Q(t.Escala));
}

bool frmVondRaster::CompruebaPuntos(bool comprobar) {
    TextosPuntosAjuste t = Textos();
    // The free function of the same name does the check; it may rewrite t and fills Puntos.
    const ComprobacionPuntosAjuste r = ::CompruebaPuntos(comprobar, t, Puntos);
    // A refused count or scale leaves the texts as typed.
    PonTextos(t);
    if (!r.Correcto) {
        avisos().Mensaje(r.Mensaje, vbExclamation, Titulo());
        // When the fault lies in the scale, the scale box gets the focus back, selected.
        if (r.FocoEscala) Reselecciona(txtEscala);
    }
    return r.Correcto;
}

void frmVondRaster::closeEvent(QCloseEvent* e) {
    // Without Permanecer the window closes normally and no check runs.
    if (Permanecer) {
        // The opener reads the points once the window is hidden.
        e->ignore();
        if (CompruebaPuntos(true)) hide();
        return;
    }
    e->accept();
}

bool frmVondRaster::eventFilter(QObject* objeto, QEvent* evento) {
    // Only line edits are filtered. Enter, control characters (below 32, and 127) and
    // multi-character texts pass through unchecked.
    if (evento->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(objeto)) {
        auto* k = static_cast<QKeyEvent*>(evento);
        const QString t = k->text();
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (!enter && t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() != 127) {
            const QChar c = t[0];
            // Only ASCII digits, '.' and ',' are accepted; a letter or a non-ASCII digit beeps and
            // is swallowed.
            if (!(c.isDigit() && c.unicode() < 128) && c != '.' && c != ',') {
                avisos().Pitido();
                return true;
            }
        }
    }
    return DialogoGrafico::eventFilter(objeto, evento);
}

void frmVondRaster::Command1_Click() {
    const std::optional<RegOrtofoto> o = EligeOrtofoto(textoFamilia_, this);
    // If no orthophoto is chosen, the boxes are left unchanged.
    if (!o) return;
    TextosPuntosAjuste t = Textos();
    EsquinasOrtofoto(t, o->Esquinas());
    PonTextos(t);
}

void frmVondRaster::cmdPtsRef_Click(int indice) {
    // The chooser writes straight into the row's two boxes: row index 3 uses txt[6] and txt[7].
    PuntosRef.Elige(textoFamilia_, this, txt[2 * indice], txt[2 * indice + 1]);
}

void frmVondRaster::Command2_Click() {
    PuntosReferencia tabla{};
    CargarPuntosRef(tabla);
    int n = 0;
    // Only the first 12 entries are counted, and only those with a defined X; fewer than 3 refuses
    // the selection.
    for (int k = 0; k < 12; ++k) n += tabla[static_cast<std::size_t>(k)].X != CoordenadaIndefinida;
    if (n < 3) {
        avisos().Mensaje("Son necesarios como mínimo 3 Puntos Ref. (Hay " + std::to_string(n) + ").", vbExclamation,
                         "Selección directa en Puntos Ref.");
        return;
    }
    bool cancelado = true;
    std::array<bool, 13> seleccion{};
    {
        // In its own scope, so the dialog is destroyed before the events are processed.
        frmVondSelPtsRef d(this);
        d.valCopyRight(textoFamilia_);
        d.PonerPuntos(tabla);
        d.valIcon(windowIcon());
        d.exec();
        d.LeerSeleccion(cancelado, seleccion);
    }
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    if (cancelado) {
        avisos().Pitido();
        return;
    }
    TextosPuntosAjuste t = Textos();
    // All 14 boxes are cleared first, so rows that no chosen point fills end up empty; the scale
    // is kept.
    for (std::string& c : t.Coordenadas) c.clear();
    int fila = 0;
    // Chosen points with a defined X fill rows from the top, at most 7. Choosing entries 1, 4 and
    // 9 fills rows 1 to 3 and empties rows 4 to 7.
    for (int k = 0; k < 12 && fila < 7; ++k) {
        const PuntoXYZ& p = tabla[static_cast<std::size_t>(k)];
        if (!seleccion[static_cast<std::size_t>(k)] || p.X == CoordenadaIndefinida) continue;
        t.Coordenadas[2 * fila] = TextoCoordenadaAjuste(p.X);
        t.Coordenadas[2 * fila + 1] = TextoCoordenadaAjuste(p.Y);
        ++fila;
    }
    PonTextos(t);
}
