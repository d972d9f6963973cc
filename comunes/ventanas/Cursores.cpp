/*
 * Draws each named pointer once into a transparent 32 by 32 picture and keeps it in a static map,
 * so later calls with the same name return the stored cursor; a name with no sign gets the bare
 * cross.
 */
#include "comunes/ventanas/Cursores.h"

#include <QPainter>
#include <QPixmap>
#include <map>

QCursor CursorDe(const std::string& nombre) {
    static std::map<std::string, QCursor> hechos;
    auto it = hechos.find(nombre);
    if (it != hechos.end()) return it->second;
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QPen(Qt::black, nombre == "CruzGruesa" ? 3 : 1));
    g.drawLine(16, 2, 16, 30);
    g.drawLine(2, 16, 30, 16);
    g.setPen(QPen(Qt::white, 1));
    g.drawLine(17, 2, 17, 14);
    g.drawLine(2, 17, 14, 17);
    g.setPen(QPen(Qt::black, 1));
    if (nombre == "Encuadre") g.drawRect(20, 20, 9, 9);
    else if (nombre == "Selec") g.drawRect(19, 19, 11, 8);
    else if (nombre == "ZoomArr") g.drawEllipse(20, 20, 9, 9);
    else if (nombre == "PunteroC") g.drawEllipse(12, 12, 8, 8);
    else if (nombre == "PunteroO") g.drawEllipse(10, 10, 12, 12);
    else if (nombre == "PunteroB") g.drawRect(12, 12, 8, 8);
    else if (nombre == "PunteroP") g.drawPoint(16, 16);
    g.end();
    // The hot spot at 16,16 is where the two black arms cross.
    return hechos.emplace(nombre, QCursor(p, 16, 16)).first->second;
}
