#include "sketch/ventanas/DialogoCroquis.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <algorithm>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

DialogoCroquis::DialogoCroquis(QWidget* padre) : QDialog(padre) {}

void DialogoCroquis::InstalaTeclas() {
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

bool DialogoCroquis::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        const bool multilinea = qobject_cast<QTextEdit*>(objeto) || qobject_cast<QPlainTextEdit*>(objeto);
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !multilinea) {
            sistema().PulsaTab();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

std::string DialogoCroquis::Titulo() const { return S(windowTitle()); }

int DialogoCroquis::Aviso(const std::string& texto, int botones) {
    return avisos().Mensaje(texto, botones, Titulo());
}

void DialogoCroquis::MuestraError(const ErrorSistema& e, const char* procedimiento) {
    Aviso(TextoErrorVentana(e) + " (" + procedimiento + ")", vbCritical);
}

void DialogoCroquis::MuestraModal(QWidget* dueño) {
    if (dueño) {
        setParent(dueño, windowFlags() | Qt::Dialog);
        setWindowIcon(dueño->windowIcon());
    }
    setWindowModality(Qt::ApplicationModal);
    exec();
}

std::string AplicacionCroquis(const std::string& copyRight) { return SubcadenaCaracteres(copyRight, 0, 8); }

void DialogoCroquis::LlenaListaOrdenada(QComboBox* lista, std::vector<FilaLista> filas) {
    std::vector<std::pair<QString, std::size_t>> claves;
    claves.reserve(filas.size());
    for (std::size_t i = 0; i < filas.size(); ++i) claves.emplace_back(Q(filas[i].Texto).toUpper(), i);
    std::stable_sort(claves.begin(), claves.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The rows go into a new model at once: a list of tens of thousands fills
    // in linear time, not row by row through the list.
    QList<QStandardItem*> elementos;
    elementos.reserve(static_cast<qsizetype>(claves.size()));
    for (const auto& c : claves) {
        auto* e = new QStandardItem(Q(filas[c.second].Texto));
        e->setData(filas[c.second].Indice, Qt::UserRole);
        elementos.append(e);
    }
    auto* modelo = new QStandardItemModel(lista);
    modelo->invisibleRootItem()->appendRows(elementos);
    const bool bloqueada = lista->blockSignals(true);
    lista->setModel(modelo);
    lista->setCurrentIndex(-1);
    lista->blockSignals(bloqueada);
}

void DialogoCroquis::BuscaEnLista(QComboBox* lista, QLineEdit* texto, QPushButton* boton, int& posicion,
                                  const char* ninguno, const char* mas, const char* procedimiento) {
    const std::string buscado = defGeneral::QuitaBlancos(S(texto->text()));
    if (buscado.empty()) {
        avisos().Pitido();
        return;
    }
    try {
        const QString clave = Q(buscado).toUpper();
        {
            Reloj reloj;
            QCoreApplication::processEvents();
            for (int fila = posicion + 1; fila < lista->count(); ++fila) {
                if (!lista->itemText(fila).trimmed().toUpper().contains(clave)) continue;
                posicion = fila;
                lista->setCurrentIndex(fila);
                boton->setText("&Siguiente");
                return;
            }
        }
        if (posicion == -1) {
            Aviso(std::string("No se encontró ") + ninguno + " con el texto " + buscado, vbExclamation);
            texto->selectAll();
            texto->setFocus();
        } else {
            Aviso(std::string("No hay ") + mas + " con el texto " + buscado, vbInformation);
        }
        posicion = -1;
        boton->setText("&Buscar");
    } catch (const ErrorSistema& e) {
        MuestraError(e, procedimiento);
    }
}
