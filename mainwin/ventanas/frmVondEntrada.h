#pragma once
// The splash window shown while the program starts: its title and version
// inside a one-pixel frame in the colour of an active window's caption.
#include <QWidget>

class QLabel;

class frmVondEntrada : public QWidget {
public:
    explicit frmVondEntrada(QWidget* padre = nullptr);
    QLabel* lblTitulo;
    QLabel* lblVersion;

protected:
    void paintEvent(QPaintEvent* e) override;
};
