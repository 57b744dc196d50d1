// TestPrinter: an IrLPT printer in range of the IrDA stand-in, played by a thread of the test. It listens on
// run/irda/<name>.sock of the current device root, answers IAS queries from a list (the last answer repeats) and
// a connect with one answer, and keeps each job (the bytes of one data connection up to its end) and each request.
//
//   TestPrinter printer({"INT 5"}, "OK 64");
//   ... print ...
//   EXPECT_EQ(printer.Jobs(1), std::vector<std::string>{"page"});
//
// Header only, on the IrDA stand-in alone.
#pragma once

#include "platform/net/IrDA.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class TestPrinter {
public:
    TestPrinter(std::deque<std::string> iasAnswers, std::string connectAnswer, const std::string& name = "Printer")
        : m_ias(std::move(iasAnswers)), m_connect(std::move(connectAnswer)) {
        std::filesystem::create_directories(IrdaLink::DeviceFolder());
        m_path = IrdaLink::DeviceFolder() + "/" + name + ".sock";
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", m_path.c_str());
        EXPECT_EQ(::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        EXPECT_EQ(::listen(m_fd, 8), 0);
        m_thread = std::thread([this] { Serve(); });
    }
    ~TestPrinter() {
        m_stop = true;
        m_thread.join();
        ::close(m_fd);
        ::unlink(m_path.c_str());
    }

    // The jobs once n have arrived (or after a few seconds, whatever came).
    std::vector<std::string> Jobs(size_t n) {
        for (int i = 0; i < 300 && Count(m_jobs) < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::lock_guard lock(m_mutex);
        return m_jobs;
    }
    std::vector<std::string> Requests() {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    size_t Count(const std::vector<std::string>& v) {
        std::lock_guard lock(m_mutex);
        return v.size();
    }
    void Serve() {
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const int c = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (c >= 0) {
                Talk(c);
                ::close(c);
            }
        }
    }
    static bool ReadLine(int fd, std::string& line) {
        char ch = 0;
        while (::recv(fd, &ch, 1, 0) == 1) {
            if (ch == '\n')
                return true;
            line.push_back(ch);
        }
        return false; // a discovery probe says nothing
    }
    void Talk(int fd) {
        std::string request;
        if (!ReadLine(fd, request))
            return;
        std::string answer;
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(request);
            if (request.starts_with("IAS ")) {
                answer = m_ias.front();
                if (m_ias.size() > 1)
                    m_ias.pop_front();
            } else {
                answer = m_connect;
            }
        }
        answer += "\n";
        ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
        if (!request.starts_with("CONNECT ") || !answer.starts_with("OK"))
            return;
        std::string job;
        char buf[4096];
        for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;)
            job.append(buf, size_t(n));
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(job);
    }

    std::deque<std::string> m_ias;
    std::string m_connect;
    std::string m_path;
    int m_fd = -1;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_jobs;
    std::vector<std::string> m_requests;
};
