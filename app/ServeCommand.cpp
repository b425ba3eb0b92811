/*
 * Runs the backend in the foreground until a stop signal arrives. MakeSettings turns the options
 * into BackendSettings or a reason for refusal; RunServe then blocks the stop signals, binds the
 * server and runs it on the calling thread while a waiter thread turns a signal into
 * server.Stop(). The order matters: a thread inherits the signal mask of its creator, so blocking
 * has to come before the threads are made, and the mask is put back only after the server is gone.
 */
#include "app/ServeCommand.h"

#include <pthread.h>
#include <signal.h>

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <thread>

#include "app/GameAssets.h"
#include "app/backend/BackendServer.h"
#include "platform/engine/DataPaths.h"
#include "platform/engine/FileText.h"
#include "services/deployment/DeploymentSettingsLoader.h"

namespace Zorvo::App {

namespace {

// The settings of the command line, or the reason they cannot be used.
bool MakeSettings(const Options& options, BackendSettings& settings, std::string& why) {
    DeploymentLoadResult deployment = LoadDeploymentFile(AssetsFolder(options.assetsDir) + "/" + DEPLOYMENT_FILE);
    if (!deployment.ok()) {
        why = deployment.errors.front();
        return false;
    }
    settings.relayToken = deployment.settings->relayToken;
    settings.port = options.servePort;

    if (!options.sheetsDir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(options.sheetsDir, ec)) {
            why = "--sheets " + options.sheetsDir + ": not a folder";
            return false;
        }
        settings.sheetsFolder = options.sheetsDir;
    }
    if (!options.geolocationFile.empty()) {
        engine::FileText file = engine::ReadFileText(options.geolocationFile);
        if (!file.ok()) {
            why = options.geolocationFile + ": cannot read (" + file.error + ")";
            return false;
        }
        // With exceptions off, bad JSON parses to a discarded value, which is_object() rejects
        // along with arrays and plain values.
        nlohmann::json answer = nlohmann::json::parse(file.text, nullptr, false);
        if (!answer.is_object()) {
            why = options.geolocationFile + ": must hold one JSON object, such as " + DEFAULT_GEOLOCATION;
            return false;
        }
        // Indent -1 puts the answer on one line; replace swaps invalid UTF-8 for the replacement
        // character, where the default handler would throw.
        settings.geolocationAnswer = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    settings.postsFile = options.postsFile;
    // The data folder is looked up only when --posts is absent, so a missing HOME is no obstacle
    // with it.
    if (settings.postsFile.empty()) {
        const std::string data = engine::DataPaths::Resolve(options.dataDir);
        if (data.empty()) {
            why = "no data folder for the posts file (no HOME): give --posts FILE or --data-dir DIR";
            return false;
        }
        settings.postsFile = data + "/backend/tracking_authorization.jsonl";
    }
    return true;
}

}  // namespace

int RunServe(const Options& options, std::ostream& out, std::ostream& err) {
    BackendSettings settings;
    std::string why;
    if (!MakeSettings(options, settings, why)) {
        err << "unwind serve: " << why << "\n";
        return 1;
    }
    // The stop signals are taken by one thread that waits for them; every other thread, the server's
    // pool included, is made after this and never sees them.
    sigset_t stopSignals, previous;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, &previous);

    // The server's threads and this one print to the same stream, so each line is written under
    // the lock.
    std::mutex outMutex;
    auto print = [&](const std::string& line) {
        std::lock_guard lock(outMutex);
        out << line << std::endl;
    };
    int status = 0;
    {
        BackendServer server(settings, print);
        // A failed bind falls through instead of returning, so the signal mask is still restored
        // below.
        if (!server.Bind(why)) {
            err << "unwind serve: " << why << "\n";
            status = 1;
        } else {
            print("unwind serve: listening on " + server.url() + " (Ctrl-C stops)");
            print("  time " + server.url() + std::string(DeploymentSettings::TIME_SERVER_PATH) + ", geolocation " +
                  std::string(DeploymentSettings::GEOLOCATION_PATH) + ", sheet relay " +
                  std::string(DeploymentSettings::SHEET_RELAY_PATH) + ", tracking authorization " +
                  std::string(DeploymentSettings::TRACKING_AUTHORIZATION_PATH));
            print("  sheets from " +
                  (settings.sheetsFolder.empty() ? "(none: give --sheets DIR)" : settings.sheetsFolder) +
                  ", posts to " + settings.postsFile);
            std::thread waiter([&] {
                int signal = 0;
                sigwait(&stopSignals, &signal);
                server.Stop();
            });
            server.Run();
            // Ended without a signal (the loop failed): wake the waiter so it can be joined.
            pthread_kill(waiter.native_handle(), SIGTERM);
            // The waiter uses server and stopSignals by reference, so it must end before they go
            // out of scope.
            waiter.join();
            print("unwind serve: stopped");
        }
    }
    // A signal raised to wake the waiter after it had already taken one stays pending: drop it.
    timespec none{};
    // A zero timeout polls: each pass takes one pending signal, and -1 ends the loop. Left
    // pending, a second Ctrl-C would act on the process once the mask is restored.
    while (sigtimedwait(&stopSignals, nullptr, &none) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return status;
}

}  // namespace Zorvo::App
