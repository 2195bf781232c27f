import { once } from 'node:events';
import { readFileSync } from 'node:fs';
import { createServer as createProxy, type ServerResponse } from 'node:http';
import { createServer } from 'node:https';
import type { AddressInfo } from 'node:net';
import path from 'node:path';
import type { Desktop } from './desktop';

/** Plays one https host, which the desktop's programs trust and reach through a proxy on the loopback. */
export class HttpsServer {
  readonly routes: Record<string, (response: ServerResponse) => void> = {};
  #proxy = createProxy();

  constructor(readonly host: string) {}

  async start(desktop: Desktop): Promise<void> {
    const [key, certificate] = ['server.key', 'server.pem'].map((name) => path.join(desktop.home, name));
    const request = `req -x509 -newkey ed25519 -nodes -subj /CN=${this.host} -addext subjectAltName=DNS:${this.host}`;
    await desktop.run('openssl', ...request.split(' '), '-keyout', key, '-out', certificate);

    const server = createServer({ key: readFileSync(key), cert: readFileSync(certificate) }, ({ url }, response) =>
      url! in this.routes ? this.routes[url!](response) : response.writeHead(404).end(),
    );
    this.#proxy.on('connect', (_, socket) => {
      socket.write('HTTP/1.1 200 OK\r\n\r\n');
      server.emit('connection', socket);
    });
    await once(this.#proxy.listen(0, '127.0.0.1').unref(), 'listening');

    desktop.env.https_proxy = `http://127.0.0.1:${(this.#proxy.address() as AddressInfo).port}`;
    desktop.env.SSL_CERT_FILE = certificate;
  }

  serve(url: string, contents: Buffer | object): void {
    this.routes[url] = (response) => response.end(Buffer.isBuffer(contents) ? contents : JSON.stringify(contents));
  }
}
