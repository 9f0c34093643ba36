#!/usr/bin/python3
"""Mail servers for the SMTP client tests, on 127.0.0.1 and a free port.

usage: smtp_server.py MODE [DELAY]

  accept       delivers every message
  refuse-data  answers 554 to the end of the data
  reject-rcpt  answers 550 to every recipient
  multiline    like accept, but every reply has a continuation line first
  slow         like accept, but waits DELAY seconds before answering the data
  silent       accepts the connection and never says a word
  hangup       sends the greeting, then closes the connection

The first line on stdout is the port. After it comes one JSON object per
delivered message: helo, mail_from, rcpt_tos and the raw data (its bytes as
Latin-1 code points). The server stops when its stdin closes, so it never
outlives the test that started it.
"""

import asyncio
import json
import os
import sys
import threading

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

    def __init__(self, handler, multiline):
        super().__init__(handler, hostname="mail.test.example", ident="test server",
                         loop=asyncio.get_running_loop())
        self.multiline = multiline

    async def push(self, status):
        if self.multiline and isinstance(status, str) and status[3:4] == " ":
            await super().push(status[:3] + "-this reply goes on")
        await super().push(status)


async def say_nothing(reader, writer):
    await reader.read()
    writer.close()


async def hang_up(reader, writer):
    writer.write(b"220 mail.test.example ready\r\n")
    await writer.drain()
    writer.close()


async def serve(mode, delay):
    if mode == "silent":
        server = await asyncio.start_server(say_nothing, "127.0.0.1", 0)
    elif mode == "hangup":
        server = await asyncio.start_server(hang_up, "127.0.0.1", 0)
    else:
        handler = Recorder(mode, delay)
        loop = asyncio.get_running_loop()
        server = await loop.create_server(lambda: TestSMTP(handler, mode == "multiline"), "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    async with server:
        await server.serve_forever()


def stop_when_stdin_closes():
    sys.stdin.buffer.read()
    os._exit(0)


def main():
    mode = sys.argv[1]
    delay = float(sys.argv[2]) if len(sys.argv) > 2 else 0.0
    threading.Thread(target=stop_when_stdin_closes, daemon=True).start()
    asyncio.run(serve(mode, delay))


if __name__ == "__main__":
    main()
