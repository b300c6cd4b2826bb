// The sheets published beside the page: fetched from its server, or, for a page opened from a
// folder (file://, where nothing may be fetched), read from the course script the build writes.
export interface Chapter {
  file: string;
  title: string;
}

interface Course {
  chapters: Chapter[];
  sheets: Record<string, string>;
}

let course: Promise<Course | undefined> | undefined;

function FolderCourse(): Promise<Course | undefined> {
  course ??= new Promise((resolve) => {
    const script = document.createElement("script");
    script.src = "sheets/course.js";
    script.onload = () => resolve((window as unknown as { LogicTesterCourse?: Course }).LogicTesterCourse);
    script.onerror = () => resolve(undefined);
    document.head.append(script);
  });
  return course;
}

export async function Chapters(): Promise<Chapter[]> {
  if (location.protocol === "file:") return (await FolderCourse())?.chapters ?? [];
  const response = await fetch("sheets/index.json");
  return response.ok ? ((await response.json()) as Chapter[]) : [];
}

// A published sheet's text; nothing when there is no sheet of that name.
export async function PublishedSheet(name: string): Promise<string | undefined> {
  if (location.protocol === "file:") return (await FolderCourse())?.sheets[name];
  const response = await fetch(`sheets/${encodeURIComponent(name)}`);
  return response.ok ? response.text() : undefined;
}
