/*
 * Once constructed, the server is already listening on a free loopback port, and a background
 * thread runs serve until destruction. serve handles one connection at a time: it reads the
 * request head, takes the path from the request line, writes a fixed reply chosen by that path and
 * closes the connection. requests_ counts accepted connections and is atomic because the test
 * thread reads it while the server thread increments it.
 */
#pragma once
// A small HTTP server on 127.0.0.1, started and stopped by a test (never the internet):
// it serves a release at /f1db-sqlite.zip and broken answers: /missing (404),
// /truncated.zip (a length promised and half of it sent), /not-a-release.zip (a web
// page). POSIX sockets; the tests of downloads run on Linux.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>

namespace velmora::testing {

// Binds the socket to a port of 127.0.0.1 that the system chooses, and returns the port.
inline int bindToFreeLoopbackPort(int socket) {
    // The zeroed address has port 0, so bind lets the system pick a free port, which getsockname
    // then reads back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

class LocalHttpServer {
public:
    explicit LocalHttpServer(std::string release) : release_(std::move(release)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        port_ = bindToFreeLoopbackPort(listener_);
        listen(listener_, 8);
        // The thread starts only after listen, so a test may connect as soon as the constructor
        // returns.
        thread_ = std::thread([this] { serve(); });
    }
    ~LocalHttpServer() {
        stop_ = true;
        // Joining before close keeps serve from polling a descriptor that is already closed.
        thread_.join();
        close(listener_);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requests() const { return requests_; }

private:
    void serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // The 50 ms timeout bounds how long the destructor waits before serve sees stop_.
            if (poll(&p, 1, 50) <= 0) continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            ++requests_;
            std::string request;
            char buffer[4096];
            // Reading stops at the blank line ending the headers, or when the client closes; any
            // request body is ignored.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            // For "GET /missing HTTP/1.1" the path runs from just after the first space to the
            // next one, giving "/missing".
            const size_t start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            answer(client, path);
            close(client);
        }
    }
    static void sendAll(int client, const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            // MSG_NOSIGNAL turns a write to a client that has hung up into an error return instead
            // of SIGPIPE.
            const ssize_t n = send(client, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
    }
    void answer(int client, const std::string& path) const {
        // The Content-Length header uses promised rather than the body's size; for a 1000-byte
        // release, /truncated.zip sends 500 bytes but promises 1000, then closes the connection.
        auto reply = [&](const std::string& status, const std::string& body, size_t promised) {
            sendAll(client, "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(promised) +
                                "\r\nConnection: close\r\n\r\n" + body);
        };
        const std::string& zip = release_;
        if (path == "/f1db-sqlite.zip")
            reply("200 OK", zip, zip.size());
        else if (path == "/truncated.zip")
            reply("200 OK", zip.substr(0, zip.size() / 2), zip.size());
        else if (path == "/not-a-release.zip")
            reply("200 OK", "<html><body>Moved</body></html>", 31);
        else
            reply("404 Not Found", "no such file", 12);
    }

    std::string release_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

} // namespace velmora::testing
