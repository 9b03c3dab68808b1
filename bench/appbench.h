// The start of the benchmark programs that need the program's forms: the program's heap
// settings, a fresh program folder in a temporary directory, offscreen windows, message boxes
// printed instead of shown.
#pragma once

#include "core/connections.h"
#include "core/startup.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/memory/heap.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

// `prepare` fills the program folder after it is set up; a false return ends the program.
// `reporter`, when given, reports the runs in place of the console (and may print more after).
inline int runAppBenchmarks(int argc, char** argv, const std::function<bool()>& prepare = {},
                            benchmark::BenchmarkReporter* reporter = nullptr)
{
    heap::keepFreedMemory();  // as the program's main() does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QTemporaryDir home;
    qputenv("MIVOREX_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    vb::FormRegistry::instance().setTestMode(true);
    vb::setMsgBoxResponder([](const QString& text, int, const QString&) {
        std::fprintf(stderr, "message: %s\n", text.toUtf8().constData());
        return static_cast<int>(vb::vbOK);
    });
    if (!setupProgramFolder() || (prepare && !prepare())) {
        std::fprintf(stderr, "cannot prepare the program folder\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (reporter) benchmark::RunSpecifiedBenchmarks(reporter);
    else benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    closeSharedConnections();
    vb::FormRegistry::instance().resetForTesting();
    return 0;
}
