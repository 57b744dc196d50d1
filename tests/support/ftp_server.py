#!/usr/bin/python3
"""A small FTP server for the tests (pyftpdlib): one user with a password and a home folder, on a free port of
127.0.0.1, plain FTP or FTP with explicit TLS. Usable from a test fixture and from a shell script:

    export FTP_SERVER_PASSWORD=geheim
    /usr/bin/python3 tests/support/ftp_server.py --home /tmp/ftp --user crew --port-file /tmp/ftp.port &
    # ... wait until /tmp/ftp.port exists; it holds the port number ...
    kill %1

The password comes from the environment (FTP_SERVER_PASSWORD), never from the command line, so it does not show
in the process list. With --tls-dir DIR the server offers AUTH TLS with DIR/cert.pem and DIR/key.pem; when these
do not exist yet, a self-signed certificate for "localhost" and 127.0.0.1 is made there first (openssl), and
DIR/cert.pem is then also the file a client trusts. --tls-required refuses a login without TLS.
The port is written (as a line) to --port-file, and printed as "PORT <n>" on standard output, once the server
listens. SIGTERM ends it.
"""

import argparse
import logging
import os
import signal
import subprocess
import sys


def make_certificate(folder):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    if os.path.exists(cert) and os.path.exists(key):
        return cert, key
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1",
                    "-keyout", key, "-out", cert],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--home", required=True, help="the user's home folder (made when missing)")
    parser.add_argument("--user", default="crew")
    parser.add_argument("--port-file", help="file that gets the port number once the server listens")
    parser.add_argument("--tls-dir", help="folder of cert.pem and key.pem (made there when missing)")
    parser.add_argument("--tls-required", action="store_true", help="refuse logins without TLS")
    parser.add_argument("--log", help="the server's log (commands and replies) into this file")
    args = parser.parse_args()

    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer

    password = os.environ.get("FTP_SERVER_PASSWORD", "")
    os.makedirs(args.home, exist_ok=True)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, password, args.home, perm="elradfmwMT")

    handler = FTPHandler
    if args.tls_dir:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        class DataChannel(TLS_DTPHandler):
            # pyftpdlib takes a data connection that has something to read before the transfer command for a
            # closed one; a client that starts the data channel's TLS handshake at once (libcurl does) sends its
            # hello then. The handshake is read; afterwards the channel waits for the command.
            def readable(self):
                if self._ssl_accepting:
                    return True
                if not self.receive and not self._initialized:
                    return False
                return super().readable()

        class ControlChannel(TLS_FTPHandler):
            dtp_handler = DataChannel

        handler = ControlChannel
        from OpenSSL import SSL
        handler.certfile, handler.keyfile = make_certificate(args.tls_dir)
        # Clients resume the control channel's TLS session on the data channel (many servers insist on it); OpenSSL
        # refuses a resumption on a server context without a session id context, so the data channel would fail.
        context = handler.get_ssl_context()
        context.set_session_id(b"valdrex-ftp-test")
        handler.tls_control_required = args.tls_required
        handler.tls_data_required = args.tls_required
    handler.authorizer = authorizer
    handler.auth_failed_timeout = 0  # a wrong password is answered at once
    handler.banner = "test server ready"

    if args.log:
        logging.basicConfig(filename=args.log, level=logging.DEBUG)
    else:
        logging.basicConfig(level=logging.ERROR)

    server = FTPServer(("127.0.0.1", 0), handler)
    port = server.socket.getsockname()[1]
    if args.port_file:
        temporary = args.port_file + ".tmp"
        with open(temporary, "w") as f:
            f.write("%d\n" % port)
        os.rename(temporary, args.port_file)
    print("PORT %d" % port, flush=True)
    signal.signal(signal.SIGTERM, lambda *_: server.close_all() or sys.exit(0))
    server.serve_forever()


if __name__ == "__main__":
    main()
