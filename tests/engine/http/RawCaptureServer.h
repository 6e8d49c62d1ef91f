/*
 * Lets a test compare the exact bytes an HTTP client puts on the wire. The constructor listens on
 * a loopback port and starts a thread that takes a single connection, reads until headers and body
 * are complete, stores the bytes and only then answers. A test that has its response can therefore
 * read captured().
 */
#pragma once
// Answers one request on 127.0.0.1 with "ok" and keeps the request's bytes exactly as they came,
// which an HTTP server library would normalise (header order, empty values).
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <thread>

namespace httptest {

class RawCaptureServer {
public:
    RawCaptureServer() {
        listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        // The zeroed address asked for port 0, meaning any free one; this reads back which port
        // the system chose.
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Listening starts before the thread does, so a client may connect as soon as the
        // constructor returns.
        listen(listenFd_, 4);
        thread_ = std::thread([this] { Serve(); });
    }

    ~RawCaptureServer() {
        shutdown(listenFd_, SHUT_RDWR);  // wakes the accept
        thread_.join();
        close(listenFd_);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    std::string captured() const {
        std::lock_guard lock(mutex_);
        return captured_;
    }

private:
    void Serve() {
        const int fd = accept(listenFd_, nullptr, nullptr);
        if (fd < 0) return;
        std::string got;
        char buf[4096];
        for (;;) {
            const std::size_t end = got.find("\r\n\r\n");
            if (end != std::string::npos) {
                std::size_t length = 0;
                // The at < end test keeps the same words inside a body from being taken for the
                // header; 16 is the length of "Content-Length: ".
                if (const std::size_t at = got.find("Content-Length: "); at != std::string::npos && at < end)
                    length = std::stoul(got.substr(at + 16));
                // Headers, the 4 bytes of the blank line, then the body: with end at 100 and a
                // length of 5, reading stops at 109 bytes.
                if (got.size() >= end + 4 + length) break;
            }
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        {
            // Stored before the answer is sent, so a client holding its response finds the bytes
            // already here.
            std::lock_guard lock(mutex_);
            captured_ = got;
        }
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        // MSG_NOSIGNAL turns a write to a closed connection into an error return, where SIGPIPE
        // would end the test process.
        send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(fd);
    }

    int listenFd_ = -1;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::string captured_;
};

}  // namespace httptest
