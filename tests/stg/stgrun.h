#pragma once

#include "stg/stgtool.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// pado-stg run in the test's own process, what it wrote kept.
namespace testsupport {

struct Run
{
    int code;
    QString out;
    QString err;
};

inline Run run(const QStringList& args)
{
    QString out;
    QString err;
    QTextStream o(&out);
    QTextStream e(&err);
    const int code = stg::runStgTool(args, o, e);
    o.flush();
    e.flush();
    return {code, out, err};
}

} // namespace testsupport
