// A minimal X session manager (XSMP over ICE) for the end-to-end tests: it accepts clients,
// registers them, and on SIGUSR1 ends the session as a logout does: SaveYourself with
// shutdown to every client, and Die to each one that answered SaveYourselfDone.
// Prints its SESSION_MANAGER address as the first line on stdout, then one line per event:
// "registered", "save-yourself-done", "die", "closed".
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Written by the signal handler and read by the main loop, hence the type. It is never reset:
// shuttingDown keeps the logout from running twice.
volatile sig_atomic_t logoutRequested = 0;
// Registered clients that have not said goodbye yet; the logout goes to these.
std::vector<SmsConn> clients;
std::vector<IceConn> closing; // connections whose client said goodbye, closed by the main loop
bool shuttingDown = false;

// The flush matters when stdout is a pipe: buffered lines would otherwise reach the reading test
// late.
void say(const char* what) {
    std::printf("%s\n", what);
    std::fflush(stdout);
}

// Ignores the host name, so clients without an authentication cookie get in. It serves both the
// ICE connection and the XSMP set-up on top of it.
Bool acceptLocalHost(char*) {
    return True;
}

// A client resuming an earlier session passes its previous ID, which is taken over unchecked; null
// means a new client, which gets a generated one. Returning 0 would reject the previous ID.
Status registerClient(SmsConn conn, SmPointer, char* previousId) {
    char* id = previousId ? previousId : SmsGenerateClientID(conn);
    SmsRegisterClientReply(conn, id);
    clients.push_back(conn);
    say("registered");
    return 1;
}

// Grants interaction at once, without queueing, so several clients may interact at the same time.
void interactRequest(SmsConn conn, SmPointer, int) {
    SmsInteract(conn);
}
void interactDone(SmsConn, SmPointer, Bool) {}
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void saveYourselfPhase2Request(SmsConn conn, SmPointer) {
    SmsSaveYourselfPhase2(conn);
}

// Outside a logout the answer is only reported; Die follows only once shuttingDown is set.
void saveYourselfDone(SmsConn conn, SmPointer, Bool) {
    say("save-yourself-done");
    if (shuttingDown) {
        SmsDie(conn);
        say("die");
    }
}

void closeConnection(SmsConn conn, SmPointer, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    for (auto it = clients.begin(); it != clients.end(); ++it)
        if (*it == conn) {
            clients.erase(it);
            break;
        }
    // The ICE connection must be fetched before SmsCleanUp frees conn. It is only queued here
    // because this callback runs inside IceProcessMessages on that same connection.
    closing.push_back(SmsGetIceConnection(conn));
    SmsCleanUp(conn);
    say("closed");
}

// The callback owns the properties and their array. Nothing is stored, which is why getProperties
// answers with an empty list.
void setProperties(SmsConn, SmPointer, int count, SmProp** props) {
    for (int i = 0; i < count; ++i)
        SmFreeProperty(props[i]);
    std::free(props);
}

void deleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void getProperties(SmsConn conn, SmPointer) {
    SmsReturnProperties(conn, 0, nullptr);
}

// SMlib takes over the callbacks named in the mask, so a callback added below needs its bit here
// too.
Status newClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* cb, char**) {
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    cb->register_client.callback = registerClient;
    cb->interact_request.callback = interactRequest;
    cb->interact_done.callback = interactDone;
    cb->save_yourself_request.callback = saveYourselfRequest;
    cb->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    cb->save_yourself_done.callback = saveYourselfDone;
    cb->close_connection.callback = closeConnection;
    cb->set_properties.callback = setProperties;
    cb->delete_properties.callback = deleteProperties;
    cb->get_properties.callback = getProperties;
    return 1;
}

} // namespace

int main() {
    signal(SIGUSR1, [](int) { logoutRequested = 1; });
    char error[256];
    if (!SmsInitialize("morvex-test-sm", "1.0", newClient, nullptr, acceptLocalHost, sizeof error, error)) {
        std::fprintf(stderr, "session-manager: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "session-manager: %s\n", error);
        return 1;
    }
    for (int i = 0; i < count; ++i)
        IceSetHostBasedAuthProc(listeners[i], acceptLocalHost);
    char* ids = IceComposeNetworkIdList(count, listeners);
    // Printed only once the listeners are ready, so a test may start clients as soon as it has
    // read the line.
    say(ids);

    std::vector<IceConn> connections;
    for (;;) {
        if (logoutRequested && !shuttingDown) {
            shuttingDown = true;
            for (SmsConn c : clients)
                SmsSaveYourself(c, SmSaveBoth, True, SmInteractStyleAny, False);
        }
        // Listeners come first, so connection k sits at fds[count + k].
        std::vector<pollfd> fds;
        for (int i = 0; i < count; ++i)
            fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        for (IceConn c : connections)
            fds.push_back({IceConnectionNumber(c), POLLIN, 0});
        // A signal interrupts poll (-1) and a quiet 100 ms gives 0; both go back to the logout
        // check at the top.
        if (poll(fds.data(), fds.size(), 100) <= 0)
            continue;
        const size_t polled = connections.size(); // connections accepted below were not polled
        for (int i = 0; i < count; ++i) {
            if (!(fds[i].revents & POLLIN))
                continue;
            IceAcceptStatus status;
            IceConn c = IceAcceptConnection(listeners[i], &status);
            if (!c)
                continue;
            IceConnectStatus cs;
            // An accepted connection is still pending until the ICE handshake ends. On an I/O
            // error cs stays pending, so the connection is closed below.
            while ((cs = IceConnectionStatus(c)) == IceConnectPending)
                if (IceProcessMessages(c, nullptr, nullptr) == IceProcessMessagesIOError)
                    break;
            if (cs == IceConnectAccepted)
                connections.push_back(c);
            else
                IceCloseConnection(c);
        }
        std::vector<IceConn> alive;
        for (size_t k = 0; k < connections.size(); ++k) {
            IceConn c = connections[k];
            bool broken = false;
            // With 2 listeners and 3 polled connections, fds has 5 entries and connection 0 is
            // fds[2]. One accepted in this round has k = 3 and would read fds[5], past the end;
            // the k < polled test prevents that.
            if (k < polled && (fds[count + k].revents & (POLLIN | POLLHUP | POLLERR)))
                broken = IceProcessMessages(c, nullptr, nullptr) == IceProcessMessagesIOError;
            bool closed = broken;
            for (IceConn d : closing)
                closed = closed || d == c;
            if (closed) {
                // Without this, IceCloseConnection would first negotiate the shutdown with a peer
                // that may already be gone.
                IceSetShutdownNegotiation(c, False);
                IceCloseConnection(c);
            } else {
                alive.push_back(c);
            }
        }
        closing.clear();
        connections = alive;
    }
}
