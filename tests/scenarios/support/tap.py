"""A loopback relay between the editor and the sample service that keeps every byte the editor
sends, so a scenario can look at the requests as they travelled."""

import socket
import threading


class RequestTap:
    """Listens on a free port of 127.0.0.1 and relays each connection to `target_port`; the
    bytes of each connection from the editor's side go to `sent` (one bytes object per
    connection, complete once it has ended)."""

    def __init__(self, target_port):
        self.target_port = target_port
        self.sent = []
        self._lock = threading.Lock()
        self._listener = socket.socket()
        self._listener.bind(("127.0.0.1", 0))
        self._listener.listen(8)
        self.port = self._listener.getsockname()[1]
        self._thread = threading.Thread(target=self._accept, daemon=True)
        self._thread.start()

    def _accept(self):
        while True:
            try:
                client, _ = self._listener.accept()
            except OSError:
                return
            threading.Thread(target=self._relay, args=(client,), daemon=True).start()

    def _relay(self, client):
        received = bytearray()
        try:
            upstream = socket.create_connection(("127.0.0.1", self.target_port), timeout=30)
        except OSError:
            client.close()
            return

        def back():
            try:
                while True:
                    data = upstream.recv(4096)
                    if not data:
                        break
                    client.sendall(data)
            except OSError:
                pass
            finally:
                try:
                    client.shutdown(socket.SHUT_WR)
                except OSError:
                    pass

        returning = threading.Thread(target=back, daemon=True)
        returning.start()
        try:
            while True:
                data = client.recv(4096)
                if not data:
                    break
                received += data
                upstream.sendall(data)
        except OSError:
            pass
        finally:
            try:
                upstream.shutdown(socket.SHUT_WR)
            except OSError:
                pass
            returning.join(30)
            upstream.close()
            client.close()
            with self._lock:
                self.sent.append(bytes(received))

    def everything_sent(self):
        with self._lock:
            return b"".join(self.sent)

    def close(self):
        self._listener.close()
