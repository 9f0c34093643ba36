#!/usr/bin/python3
"""Mail servers for the SMTP client tests, on 127.0.0.1 and a free port.

usage: smtp_server.py MODE [DELAY]

  accept       delivers every message
  refuse-data  answers 554 to the end of the data
  reject-rcpt  answers 550 to every recipient
  multiline    like accept, but every reply has a continuation line first
  chatty       like accept, but every reply has 90 continuation lines first
  slow         like accept, but waits DELAY seconds before answering the data
  held         like accept, but before it answers the data it writes "held" on
               stderr and waits for a line on stdin
  silent       accepts the connection and never says a word
  hangup       sends the greeting, then closes the connection

Relays of our own that break the rules a client must hold them to:

  eager        answers every command at once, before reading a byte
  early-250    answers DATA with 354 and an early 250 together, then refuses
               the message with 554
  flood        sends continuation lines of the greeting without end
  endless-line sends a greeting line that never ends
  record       a plain, correct relay that waits for the client to close

The first line on stdout is the port. After it comes one JSON object per
delivered message: helo, mail_from, rcpt_tos and the raw data (its bytes as
Latin-1 code points); the relays of our own print one object per connection
instead, with everything they received ("received") and how the client ended
the connection ("ended": "eof" or "reset"). The server stops when its stdin
closes, and after LIFETIME seconds in any case, so it never outlives the test
that started it.
"""

import asyncio
import json
import os
import sys
import threading

LIFETIME = 900  # seconds: longer than any test that starts it may run
RELEASED = threading.Semaphore(0)  # one release for each line on stdin

from aiosmtpd.smtp import SMTP


class Recorder:
    def __init__(self, mode, delay):
        self.mode = mode
        self.delay = delay

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.mode == "reject-rcpt":
            return "550 No such mailbox here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.mode == "refuse-data":
            return "554 Transaction failed"
        if self.mode == "slow":
            await asyncio.sleep(self.delay)
        if self.mode == "held":
            print("held", file=sys.stderr, flush=True)
            await asyncio.get_running_loop().run_in_executor(None, RELEASED.acquire)
        record = {
            "helo": session.host_name,
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "data": envelope.original_content.decode("latin-1"),
        }
        print(json.dumps(record), flush=True)
        return "250 Message accepted for delivery"


class TestSMTP(SMTP):
    # Room for a full 1023-character body line plus its doubled full stop.
    line_length_limit = 2048

    def __init__(self, handler, continuations):
        super().__init__(handler, hostname="mail.test.example", ident="test server",
                         loop=asyncio.get_running_loop())
        self.continuations = continuations

    async def push(self, status):
        if isinstance(status, str) and status[3:4] == " ":
            for _ in range(self.continuations):
                await super().push(status[:3] + "-this reply goes on")
        await super().push(status)


async def say_nothing(reader, writer):
    await reader.read()
    writer.close()


async def hang_up(reader, writer):
    writer.write(b"220 mail.test.example ready\r\n")
    await writer.drain()
    writer.close()


def report(received, ended):
    print(json.dumps({"received": received.decode("latin-1"), "ended": ended}), flush=True)


async def read_to_end(reader):
    """Everything the client sends until it closes; how it closed."""
    received = b""
    try:
        while True:
            chunk = await reader.read(65536)
            if not chunk:
                return received, "eof"
            received += chunk
    except ConnectionError:
        return received, "reset"


async def eager(reader, writer):
    writer.write(b"220 mail.test.example ready\r\n250 hello\r\n250 sender ok\r\n250 recipient ok\r\n"
                 b"250 recipient ok\r\n354 go ahead\r\n250 queued\r\n221 bye\r\n")
    await writer.drain()
    report(*await read_to_end(reader))
    writer.close()


async def read_data(reader):
    data = b""
    while not data.endswith(b"\r\n.\r\n"):
        line = await reader.readline()
        if not line:
            break
        data += line
    return data


async def converse(reader, writer, data_answer, end_answer):
    """A relay that reads each command before it answers; the two answers are to DATA and to the message."""
    writer.write(b"220 mail.test.example ready\r\n")
    received = b""
    ended = "eof"
    try:
        while True:
            line = await reader.readline()
            if not line:
                break
            received += line
            command = line.strip().upper()
            if command == b"DATA":
                writer.write(data_answer)
                await writer.drain()
                received += await read_data(reader)
                writer.write(end_answer)
            elif command == b"QUIT":
                writer.write(b"221 bye\r\n")
            else:
                writer.write(b"250 ok\r\n")
            await writer.drain()
    except ConnectionError:
        ended = "reset"
    report(received, ended)
    writer.close()


async def early_250(reader, writer):
    await converse(reader, writer, b"354 go ahead\r\n250 queued\r\n", b"554 Transaction failed\r\n")


async def record(reader, writer):
    await converse(reader, writer, b"354 go ahead\r\n", b"250 queued\r\n")


async def flood(reader, writer):
    block = b"220-" + b"f" * 70 + b"\r\n"
    try:
        while True:
            writer.write(block * 1000)
            await writer.drain()
    except ConnectionError:
        pass
    writer.close()


async def endless_line(reader, writer):
    try:
        writer.write(b"220 ")
        while True:
            writer.write(b"x" * 65536)
            await writer.drain()
    except ConnectionError:
        pass
    writer.close()


RAW_RELAYS = {"silent": say_nothing, "hangup": hang_up, "eager": eager, "early-250": early_250, "flood": flood,
              "endless-line": endless_line, "record": record}


async def serve(mode, delay):
    if mode in RAW_RELAYS:
        server = await asyncio.start_server(RAW_RELAYS[mode], "127.0.0.1", 0)
    else:
        handler = Recorder(mode, delay)
        loop = asyncio.get_running_loop()
        continuations = {"multiline": 1, "chatty": 90}.get(mode, 0)
        server = await loop.create_server(lambda: TestSMTP(handler, continuations), "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    async with server:
        await server.serve_forever()


def stop_when_stdin_closes():
    """Each line on stdin lets one held answer go; the end of stdin stops the server."""
    for _line in sys.stdin.buffer:
        RELEASED.release()
    os._exit(0)


def main():
    mode = sys.argv[1]
    delay = float(sys.argv[2]) if len(sys.argv) > 2 else 0.0
    threading.Thread(target=stop_when_stdin_closes, daemon=True).start()
    threading.Timer(LIFETIME, lambda: os._exit(0)).start()
    asyncio.run(serve(mode, delay))


if __name__ == "__main__":
    main()
