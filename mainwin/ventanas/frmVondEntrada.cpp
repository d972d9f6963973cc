/*
 * Builds the borderless splash window: a bold 24-point title, the version text and a wrapped
 * description stacked between two stretches in a fixed 420 by 220 box. The paint handler then
 * draws a frame in the palette's active highlight colour over it.
 */
#include "mainwin/ventanas/frmVondEntrada.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/base/Version.h"

frmVondEntrada::frmVondEntrada(QWidget* padre) : QWidget(padre, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("Quimbrel"));
    // Showing the splash does not take focus from whatever window is active during start-up.
    setAttribute(Qt::WA_ShowWithoutActivating);
    lblTitulo = new QLabel(QStringLiteral("Quimbrel"), this);
    lblTitulo->setObjectName("lblTitulo");
    QFont f = lblTitulo->font();
    f.setPointSize(24);
    f.setBold(true);
    lblTitulo->setFont(f);
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblVersion = new QLabel(QString::fromStdString(TextoVersion()), this);
    lblVersion->setObjectName("lblVersion");
    lblVersion->setAlignment(Qt::AlignCenter);
    auto* descripcion =
        new QLabel(QStringLiteral("Digitalización y mantenimiento cartográfico del sistema Selvatro."), this);
    descripcion->setAlignment(Qt::AlignCenter);
    descripcion->setWordWrap(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(24, 24, 24, 24);
    l->addStretch();
    l->addWidget(lblTitulo);
    l->addWidget(lblVersion);
    l->addSpacing(12);
    l->addWidget(descripcion);
    l->addStretch();
    setFixedSize(420, 220);
    setAutoFillBackground(true);
}

void frmVondEntrada::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    QPainter p(this);
    p.setPen(palette().color(QPalette::Active, QPalette::Highlight));
    // Width and height less one keep the right and bottom edges inside the widget.
    p.drawRect(0, 0, width() - 1, height() - 1);
}
