#pragma once
// How a window with a run goes: a close asked while it works (a run, a scan,
// a window it opened and waits for) is refused with a beep and the window
// stays; the first close let through unloads it once: the run's report file
// removed, the window's own last step, then its Final event.
#include <functional>
#include <string>

class QCloseEvent;

class CierreVentana {
public:
    // `ocupada` says whether the window works now; `informe` gives the path
    // of its report file ("" or none: nothing to remove); `final` is the
    // window's Final event (none: the window has none); `propio` is the
    // window's own step, run after the report goes and before Final.
    explicit CierreVentana(std::function<bool()> ocupada, std::function<std::string()> informe = {},
                           std::function<void()>* final = nullptr, std::function<void()> propio = {});

    // Whether the window may go now: while it works, a beep and false.
    bool Permite() const;
    // The window's closeEvent: refused and ignored while it works; otherwise
    // accepted and the window unloaded.
    void Cierre(QCloseEvent* e);
    // The unload, once (the window's destructor calls it too). Final runs
    // from a copy, so that it may release the window.
    void Descarga();
    bool Descargada() const { return descargada_; }
    // Removes the report file when it is there.
    void BorraInforme() const;

private:
    std::function<bool()> ocupada_;
    std::function<std::string()> informe_;
    std::function<void()>* final_;
    std::function<void()> propio_;
    bool descargada_ = false;
};
