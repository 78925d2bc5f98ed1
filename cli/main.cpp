// spanlet-cli: the beam calculator without a window.
#include "cli/commandline.h"
#include "cli/reportmodule.h"

#include <QCoreApplication>

#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// --report and --pdf (in any of the parser's spellings) want the module.
bool wantsReport(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--") == 0) {
            break;
        }
        for (const char* name : { "--report", "-report", "--pdf", "-pdf" }) {
            const std::size_t n = std::strlen(name);
            if (std::strncmp(a, name, n) == 0 && (a[n] == '\0' || a[n] == '=')) {
                return true;
            }
        }
    }
    return false;
}

// The folder of the running executable, from the kernel: never the working
// directory nor anything the environment says.
std::string executableFolder()
{
    std::string path(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) {
        return {};
    }
    path.resize(static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/'));
}

struct Loaded {
    cli::ReportApplicationEntry application = nullptr;
    const cli::ReportModule* module = nullptr;
    std::string error;
};

// The module beside the executable (the build tree), or in the libexec
// folder of the installed tree.
Loaded loadReportModule()
{
    Loaded out;
    const std::string folder = executableFolder();
    if (folder.empty()) {
        out.error = "cannot find the folder of spanlet-cli";
        return out;
    }
    const std::string candidates[] = { folder + '/' + cli::reportModuleFile,
        folder + "/../libexec/spanlet/" + cli::reportModuleFile };
    void* handle = nullptr;
    for (const std::string& path : candidates) {
        if (access(path.c_str(), F_OK) != 0) {
            continue;
        }
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            out.error = "cannot load the report module " + path + ": " + (why ? why : "unknown error");
            return out;
        }
        break;
    }
    if (!handle) {
        out.error = "cannot find the report module " + candidates[0];
        return out;
    }
    const auto entry = reinterpret_cast<cli::ReportModuleEntry>(dlsym(handle, cli::reportModuleSymbol));
    out.application =
        reinterpret_cast<cli::ReportApplicationEntry>(dlsym(handle, cli::reportApplicationSymbol));
    if (!entry || !out.application) {
        out.error = std::string("the report module lacks its entry points");
        out.application = nullptr;
        return out;
    }
    out.module = entry();
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    // A write past the file size limit then fails with "File too large",
    // which is reported and cleaned up like any other failed write, instead
    // of ending the program with its temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    // The arguments as given: file names need not be UTF-8.
    std::vector<QByteArray> raw(argv, argv + argc);
    std::unique_ptr<QCoreApplication> app;
    QStringList arguments;
    QString whyNoModule;
    // Qt Gui comes in with the module only, and only for a report.
    static int guiArgc = 1;
    static char* guiArgv[] = { argv[0], nullptr };
    if (wantsReport(argc, argv)) {
        const Loaded loaded = loadReportModule();
        if (loaded.module) {
            // The Gui application reads options of its own (-platform,
            // -reverse): it gets the program's name alone, and the command
            // line reads every argument as given.
            app.reset(loaded.application(guiArgc, guiArgv));
            for (const QByteArray& a : raw) {
                arguments << QString::fromLocal8Bit(a);
            }
            cli::setReportModule(loaded.module, {});
        } else {
            whyNoModule = QString::fromLocal8Bit(loaded.error.c_str());
        }
    }
    if (!app) {
        app = std::make_unique<QCoreApplication>(argc, argv);
        arguments = QCoreApplication::arguments();
        if (!whyNoModule.isEmpty()) {
            cli::setReportModule(nullptr, whyNoModule);
        }
    }
    QCoreApplication::setApplicationName(QStringLiteral("spanlet-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SPANLET_VERSION));
    return cli::run(arguments, raw);
}
