import { once } from 'node:events';
import { createServer } from 'node:http';
import type { AddressInfo } from 'node:net';
import { text } from 'node:stream/consumers';

type Reply = { status?: number; body: unknown };
type Handler = (body: string) => Reply | Promise<Reply>;

/** Plays the outside services on the loopback. */
export class StandIn {
  /** Each as "POST api.stripe.com/v1/prices". */
  readonly requests: string[] = [];
  #handlers: [beginning: string, handler: Handler][] = [];

  #server = createServer(async (request, response) => {
    const line = `${request.method} ${request.url!.slice(1)}`;
    this.requests.push(line);
    const handler = this.#handlers.findLast(([beginning]) => line.startsWith(beginning))?.[1];
    const { status = 200, body } = (await handler?.(await text(request))) ?? { status: 404, body: {} };
    response.writeHead(status).end(JSON.stringify(body));
  });

  /** Answers the requests that begin so. The latest match wins; without one the answer is 404. */
  on(beginning: string, reply: Reply | Handler): void {
    this.#handlers.push([beginning, typeof reply === 'function' ? reply : () => reply]);
  }

  /** Resolves to its address. */
  async start(): Promise<string> {
    await once(this.#server.listen(0, '127.0.0.1'), 'listening');
    return `http://127.0.0.1:${(this.#server.address() as AddressInfo).port}`;
  }

  stop(): void {
    this.#server.close().closeAllConnections();
  }
}
