/** Turns the file that the user chose into one that every provider takes. */
import type { Attachment } from '$lib/api/generated/payables';

const largestPdf = 20 * 1024 * 1024;
/** In pixels. The providers scale a larger picture down anyway. */
const longestSide = 2576;

const base64Of = (dataUrl: string) => dataUrl.split(',')[1] ?? '';

export async function prepareInvoice(file: File): Promise<Attachment> {
  if (file.type === 'application/pdf' || /\.pdf$/i.test(file.name)) {
    if (file.size > largestPdf) {
      throw new Error('That PDF is larger than 20 MB. Split it, or scan it at a lower resolution.');
    }
    return { fileName: file.name, mediaType: 'application/pdf', dataBase64: base64Of(await readDataUrl(file)) };
  }
  if (!file.type.startsWith('image/')) throw new Error('Choose a PDF, or a photo or scan of the invoice.');
  const fileName = `${file.name.replace(/\.[^.]*$/, '')}.jpg`;
  return { fileName, mediaType: 'image/jpeg', dataBase64: base64Of(jpegDataUrl(await openImage(file))) };
}

function readDataUrl(file: File): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(reader.result as string);
    reader.onerror = () => reject(new Error("That file couldn't be read."));
    reader.readAsDataURL(file);
  });
}

/** An image element, unlike a bitmap, turns a phone's photo the right way up in every engine. */
async function openImage(file: File): Promise<HTMLImageElement> {
  const image = new Image();
  image.src = URL.createObjectURL(file);
  try {
    await image.decode();
    return image;
  } catch {
    throw new Error(
      'That image couldn’t be opened. Save it as a JPEG or PNG (iPhone HEIC photos need converting first).',
    );
  } finally {
    URL.revokeObjectURL(image.src);
  }
}

function jpegDataUrl(image: HTMLImageElement): string {
  const scale = Math.min(1, longestSide / Math.max(image.naturalWidth, image.naturalHeight));
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, Math.round(image.naturalWidth * scale));
  canvas.height = Math.max(1, Math.round(image.naturalHeight * scale));
  const surface = canvas.getContext('2d');
  if (!surface) throw new Error('That image couldn’t be prepared.');
  // JPEG has no transparency, and would turn it black.
  surface.fillStyle = 'white';
  surface.fillRect(0, 0, canvas.width, canvas.height);
  surface.imageSmoothingQuality = 'high';
  surface.drawImage(image, 0, 0, canvas.width, canvas.height);
  return canvas.toDataURL('image/jpeg', 0.88);
}
