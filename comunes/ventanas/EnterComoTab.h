#pragma once
// The keys of the exchange dialogs' boxes: Enter moves on as Tab does (and is
// not typed), and a line box selects its whole text as it takes the focus.
#include <QObject>
#include <initializer_list>

class QWidget;

class EnterComoTab : public QObject {
public:
    explicit EnterComoTab(QObject* padre) : QObject(padre) {}
    // The controls whose keys it handles.
    void Instala(QWidget* control);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
