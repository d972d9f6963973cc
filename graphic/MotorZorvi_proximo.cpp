// The proximity snap: reference points, the snap grid, the document and the
// reference graphic file, tried in that order.
#include <cmath>

#include "graphic/MotorZorvi.h"

// The first source that finds a point wins: reference points, then grid nodes, then the document
// and reference file. With no hit, X, Y and Z are left as given.
void MotorZorvi::BuscarProximo(double& X, double& Y, double& Z, bool& Encontrado) {
    Encontrado = false;
    const double tolerancia = Estado.DistanciaProximo;
    auto distancia = [](double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); };

    if (Estado.PuntosRefVisibles) {
        int mejor = -1;
        double dMejor = 0;
        // Of the 12 reference points, the nearest within tolerance wins; a tie keeps the lower
        // index because the test is strict.
        for (int i = 0; i < 12; ++i) {
            const PuntoXYZ& p = Estado.PuntosRef[i];
            if (p.X == CoordenadaIndefinida) continue;
            const double d = distancia(X, Y, p.X, p.Y);
            if (d <= tolerancia && (mejor < 0 || d < dMejor)) mejor = i, dMejor = d;
        }
        if (mejor >= 0) {
            X = Estado.PuntosRef[mejor].X;
            Y = Estado.PuntosRef[mejor].Y;
            Z = Estado.PuntosRef[mejor].Z;
            Encontrado = true;
            return;
        }
    }

    const double s = Estado.SepProximidad;
    if (Estado.ModoCuadricula && Estado.CuadriculaProximidad && s >= 0.001) {
        const double xMin = Graf.XMin(), yMin = Graf.YMin(), xMax = Graf.XMax(), yMax = Graf.YMax();
        // Grid snap needs a spacing of at least 0.001 and under 2001 intervals per axis of the
        // visible window. A 500-wide window with s=0.2 gives 2500 and is skipped.
        if ((xMax - xMin) / s < 2001 && (yMax - yMin) / s < 2001) {
            // The nearest node among those of the visible window, found at
            // once: on a tie the lower X, then the lower Y, as a walk over
            // the nodes in rising X and Y would keep the first one found.
            auto nodo = [&](double v, double minimo, double maximo) {
                // The last node lies about 1.2 spacings past the maximum. With s=10, 24 goes to 20
                // and 26 to 30, while 25 stays at 20. The node is clamped to the window's range,
                // and a grid hit sets Z to 0.
                const double primero = std::floor(minimo / s), ultimo = std::floor((maximo + 1.2 * s - primero * s) / s + 1e-9) + primero;
                double k = std::floor(v / s);
                if (std::fabs((k + 1) * s - v) < std::fabs(v - k * s)) k += 1;
                if (k < primero) k = primero;
                if (k > ultimo) k = ultimo;
                return k * s;
            };
            const double nx = nodo(X, xMin, xMax), ny = nodo(Y, yMin, yMax);
            if (distancia(X, Y, nx, ny) <= tolerancia) {
                X = nx;
                Y = ny;
                Z = 0;
                Encontrado = true;
                return;
            }
        }
    }

    const bool soloLinea = Estado.ProximoPreferenteLinea, exclusivo = Estado.ProximoCodigo;
    const std::int32_t codigo = Estado.IndiceCodigo;
    // With the reference file active and its snapping on, both files are searched and the closer
    // hit wins, with an equal distance going to the document. The function returns even without a
    // hit.
    if (Estado.AGRefActivo && Estado.AGRefProximo) {
        bool enRef = false, enDoc = false;
        double rx = X, ry = Y, rz = Z;
        if (DocRef && DocRef->Inicializado())
            enRef = DocRef->BuscaPuntoCercano(rx, ry, rz, tolerancia, soloLinea, exclusivo, codigo);
        double dx = X, dy = Y, dz = Z;
        enDoc = Dat->BuscaPuntoCercano(dx, dy, dz, tolerancia, soloLinea, exclusivo, codigo);
        if (enRef && enDoc) {
            if (distancia(X, Y, rx, ry) < distancia(X, Y, dx, dy)) X = rx, Y = ry, Z = rz;
            else X = dx, Y = dy, Z = dz;
            Encontrado = true;
        } else if (enRef) {
            X = rx, Y = ry, Z = rz;
            Encontrado = true;
        } else if (enDoc) {
            X = dx, Y = dy, Z = dz;
            Encontrado = true;
        }
        return;
    }
    double dx = X, dy = Y, dz = Z;
    if (Dat->BuscaPuntoCercano(dx, dy, dz, tolerancia, soloLinea, exclusivo, codigo)) {
        X = dx, Y = dy, Z = dz;
        Encontrado = true;
    }
}
