import { describe, expect, test } from 'vitest';
import { helpHeadingId, parseHelpBlocks, parseHelpInline, parseHelpTopic, type HelpBlock } from './markup';
import { findHelpTopic, helpTopics } from './topics';

function outline(block: HelpBlock): string {
  if (block.kind === 'heading') return `h${block.level} ${block.text}`;
  if (block.kind === 'image') return `image ${block.alt} ${block.src}`;
  if (block.kind === 'list')
    return `${block.ordered ? block.start : '•'} ${block.items.map(([s]) => s.text).join('|')}`;
  return `${block.kind} ${block.content[0].text}`;
}

describe('markup', () => {
  test.each([
    ['# One\n#### Four', ['paragraph # One #### Four']],
    ['a\r\nb\r\n## Two\n### Three', ['paragraph a b', 'h2 Two', 'h3 Three']],
    ['1. a\n1. b\n- c\n5. d', ['1 a|b', '• c', '5 d']],
    ['- a\n  b\nc', ['• a b', 'paragraph c']],
    ['a\n> b\n>c\nd\n\ne', ['paragraph a', 'tip b c', 'paragraph d', 'paragraph e']],
    ['![Gone](gone.png)', ['image Gone undefined']],
  ])('%j', (body, blocks) => expect(parseHelpBlocks(body).map(outline)).toEqual(blocks));

  test("spans don't nest", () => {
    expect(parseHelpInline('**[a](/b)** `.csv` or [c](/d)')).toEqual([
      { kind: 'bold', text: '[a](/b)' },
      { kind: 'text', text: ' ' },
      { kind: 'code', text: '.csv' },
      { kind: 'text', text: ' or ' },
      { kind: 'link', text: 'c', href: '/d' },
    ]);
  });

  test('front matter is optional, and its last word on a key holds', () => {
    expect(parseHelpTopic('slug', 'title: A')).toMatchObject({ title: 'slug', summary: '', blocks: { length: 1 } });
    const text = '---\r\ntitle: A\r\nsummary:  B: c \r\ntitle: D\r\n---';
    expect(parseHelpTopic('slug', text)).toEqual({ slug: 'slug', title: 'D', summary: 'B: c', blocks: [] });
  });

  test('heading ids', () => expect(helpHeadingId("4. If you're (new)")).toBe('4-if-you-re-new'));
});

test('every link in the help leads somewhere, and every picture is there', () => {
  const pages = Object.keys(import.meta.glob('../../routes/**/+page.svelte'));
  const screens = pages.map((file) => file.slice('../../routes'.length, -'/+page.svelte'.length) || '/');
  const exists = (href: string) => screens.includes(href) || findHelpTopic(href.replace('/help/', ''));

  const blocks = helpTopics.flatMap((topic) => topic.blocks);
  const spans = blocks.flatMap((block) =>
    'items' in block ? block.items.flat() : 'content' in block ? block.content : [],
  );
  expect(spans.filter((span) => span.kind === 'link' && !exists(span.href))).toEqual([]);
  expect(blocks.filter((block) => block.kind === 'image' && !block.src)).toEqual([]);
});
