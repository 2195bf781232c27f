/** The small part of Markdown that the help is written in. Any text parses. */

export type HelpSpan = { kind: 'text' | 'bold' | 'code'; text: string } | { kind: 'link'; text: string; href: string };

export type HelpBlock =
  | { kind: 'heading'; level: 2 | 3; text: string; id: string }
  | { kind: 'paragraph' | 'tip'; content: HelpSpan[] }
  | { kind: 'list'; ordered: boolean; start: number; items: HelpSpan[][] }
  | { kind: 'image'; alt: string; file: string; src: string | undefined };

export interface HelpTopic {
  slug: string;
  title: string;
  summary: string;
  blocks: HelpBlock[];
}

const pictures = import.meta.glob<string>('./images/*.png', { query: '?no-inline', import: 'default', eager: true });

export function parseHelpTopic(slug: string, text: string): HelpTopic {
  const [frontMatter = '', lines = ''] = /^---\r?\n([^]*?)\r?\n---(?:\r?\n)?/.exec(text) ?? [];
  const values = new Map([...lines.matchAll(/^(\w+):(.*)$/gm)].map(([, key, value]) => [key, value.trim()]));
  return {
    slug,
    title: values.get('title') ?? slug,
    summary: values.get('summary') ?? '',
    blocks: parseHelpBlocks(text.slice(frontMatter.length)),
  };
}

/** A block that the next line may go on with. Its parts are its lines, or a list's items. */
interface OpenBlock {
  kind: 'paragraph' | 'tip' | 'bullets' | 'numbers';
  start: number;
  parts: string[];
}

function finished({ kind, start, parts }: OpenBlock): HelpBlock {
  return kind === 'paragraph' || kind === 'tip'
    ? { kind, content: parseHelpInline(parts.join(' ')) }
    : { kind: 'list', ordered: kind === 'numbers', start, items: parts.map(parseHelpInline) };
}

export function parseHelpBlocks(body: string): HelpBlock[] {
  const blocks: HelpBlock[] = [];
  let open: OpenBlock | undefined;

  function close() {
    if (open) blocks.push(finished(open));
    open = undefined;
  }
  function add(kind: OpenBlock['kind'], part: string, start = 1) {
    if (open?.kind !== kind) close();
    open ??= { kind, start, parts: [] };
    open.parts.push(part);
  }

  for (const untrimmed of body.split(/\r?\n/)) {
    const line = untrimmed.trim();
    const heading = /^(#{2,3})\s+(.+)$/.exec(line);
    const image = /^!\[([^\]]*)\]\(([^)\s]+)\)$/.exec(line);
    const item = /^(?:-|(\d+)\.)\s+(.*)$/.exec(line);
    if (!line) {
      close();
    } else if (heading) {
      close();
      const [, marks, text] = heading;
      blocks.push({ kind: 'heading', level: marks === '##' ? 2 : 3, text, id: helpHeadingId(text) });
    } else if (image) {
      close();
      const [, alt, file] = image;
      blocks.push({ kind: 'image', alt, file, src: pictures[`./images/${file}`] });
    } else if (line.startsWith('>')) {
      add('tip', line.replace(/^> ?/, ''));
    } else if (item) {
      const [, number, text] = item;
      add(number ? 'numbers' : 'bullets', text, Number(number ?? 1));
    } else if ((open?.kind === 'bullets' || open?.kind === 'numbers') && /^[ \t]/.test(untrimmed)) {
      open.parts[open.parts.length - 1] += ` ${line}`;
    } else {
      add('paragraph', line);
    }
  }
  close();
  return blocks;
}

/** Bold, code and links. They don't nest. */
export function parseHelpInline(text: string): HelpSpan[] {
  const spans: HelpSpan[] = [];
  let end = 0;
  for (const match of text.matchAll(/\*\*(.+?)\*\*|`([^`]+)`|\[([^\]]+)\]\(([^)\s]+)\)/g)) {
    const [whole, bold, code, label, href] = match;
    if (match.index > end) spans.push({ kind: 'text', text: text.slice(end, match.index) });
    if (bold) spans.push({ kind: 'bold', text: bold });
    else if (code) spans.push({ kind: 'code', text: code });
    else spans.push({ kind: 'link', text: label, href });
    end = match.index + whole.length;
  }
  if (end < text.length) spans.push({ kind: 'text', text: text.slice(end) });
  return spans;
}

export function helpHeadingId(heading: string): string {
  return heading
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-|-$/g, '');
}
