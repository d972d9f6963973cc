#pragma once
// The main window's controls: the workspace, the status area and its
// progress strip, the code box, the menus with their entries and the
// toolbars with their buttons. The window makes them; it looks them up by
// name through its Entrada and Boton.
#include <array>
#include <map>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QProgressBar;
class QTimer;
class QToolBar;
class QWidget;

struct ControlesPrincipales {
    QMdiArea* mdiArea = nullptr;
    QWidget* sbStatusBar = nullptr;
    QWidget* picPBar = nullptr;
    QLabel* lblPbar = nullptr;
    QProgressBar* prgPBar = nullptr;
    QTimer* TimerGU = nullptr;
    QComboBox* cboCodigo = nullptr;
    std::map<std::string, QMenu*> Menus;       // the eleven top-level menus by name
    QMenu* mnuEncuadre = nullptr;              // the popup "Encuadre", never in the menu bar
    std::map<std::string, QAction*> Entradas;  // menu entries by name (mnuArchivoNuevo ...)
    std::array<QAction*, 4> mnuArchivoMRU{};   // 1 to 3
    std::vector<QToolBar*> Barras;             // in the order of BarrasPrincipales()
    std::array<QLabel*, 4> PanelesEstado{};    // the status bar's four panels
    std::vector<std::vector<QAction*>> BotonesBarras;  // each toolbar's buttons, in order
};
