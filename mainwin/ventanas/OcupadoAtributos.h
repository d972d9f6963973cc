#pragma once
// The attribute dialog marks the main window busy for its whole run with one
// of these; the code box waits for the last one to end. Harmless when the
// window has gone meanwhile.
#include <QPointer>

class frmVondMain;

class OcupadoAtributos {
public:
    explicit OcupadoAtributos(frmVondMain& m);
    ~OcupadoAtributos();
    OcupadoAtributos(const OcupadoAtributos&) = delete;
    OcupadoAtributos& operator=(const OcupadoAtributos&) = delete;

private:
    QPointer<frmVondMain> m_;
};
