#pragma once
// A real WebDAV server on 127.0.0.1 for the tests (rclone serve webdav over a temporary folder),
// stopped when the object goes. Available() is false only when rclone is not installed.
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

class WebDavServer {
public:
    static constexpr const char* kUser = "mina";
    static constexpr const char* kPassword = "s3cret-pass";

    static std::string Binary() {
        for (const char* p : {"/usr/bin/rclone", "/usr/local/bin/rclone"})
            if (access(p, X_OK) == 0) return p;
        return {};
    }

    // With tls, the server shows a self-signed certificate made in certDir (openssl).
    explicit WebDavServer(const std::filesystem::path& folder, const std::filesystem::path& certDir = {}) {
        const std::string bin = Binary();
        if (bin.empty()) return;
        port_ = FreePort();
        const std::string addr = "127.0.0.1:" + std::to_string(port_);
        const std::string cert = (certDir / "cert.pem").string(), key = (certDir / "key.pem").string();
        tls_ = !certDir.empty();
        if (tls_ && !MakeCertificate(cert, key)) return;
        pid_ = fork();
        if (pid_ == 0) {
            if (tls_) {
                execl(bin.c_str(), "rclone", "serve", "webdav", folder.c_str(), "--addr", addr.c_str(), "--user", kUser,
                      "--pass", kPassword, "--config", "/dev/null", "-q", "--cert", cert.c_str(), "--key", key.c_str(),
                      static_cast<char*>(nullptr));
            } else {
                execl(bin.c_str(), "rclone", "serve", "webdav", folder.c_str(), "--addr", addr.c_str(), "--user", kUser,
                      "--pass", kPassword, "--config", "/dev/null", "-q", static_cast<char*>(nullptr));
            }
            _exit(127);
        }
        // Up when it accepts a connection.
        for (int i = 0; i < 100 && !Accepts(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~WebDavServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    WebDavServer(const WebDavServer&) = delete;
    WebDavServer& operator=(const WebDavServer&) = delete;

    bool Available() const { return pid_ > 0; }
    std::string Url() const { return (tls_ ? "https" : "http") + std::string("://127.0.0.1:") + std::to_string(port_) + "/"; }

private:
    static bool MakeCertificate(const std::string& cert, const std::string& key) {
        const pid_t p = fork();
        if (p == 0) {
            execl("/usr/bin/openssl", "openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key.c_str(),
                  "-out", cert.c_str(), "-days", "1", "-subj", "/CN=127.0.0.1", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(p, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    static int FreePort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        close(fd);
        return ntohs(a.sin_port);
    }
    bool Accepts() const {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port_));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        close(fd);
        return ok;
    }
    pid_t pid_ = -1;
    bool tls_ = false;
    int port_ = 0;
};
